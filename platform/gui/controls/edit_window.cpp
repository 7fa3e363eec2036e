// The "edit" window class: single-line edit fields over QLineEdit.
#include "platform/gui/controls/edit_window.h"

#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/focus_frame.h"
#include "platform/gui/window/window_handle.h"

namespace {

// An edit field. A read-only one shows no caret, and one without a border no frame to
// light up, so while it has the focus it draws the style's focus rectangle round its text.
class Field : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!isReadOnly() || !ShowsFocusFrame(this)) return;
    QPainter painter(this);
    DrawFocusFrame(painter, this, rect(), palette().color(QPalette::Base));
  }
};

Qt::Alignment AlignmentOf(DWORD style) {
  if (style & ES_CENTER) return Qt::AlignHCenter | Qt::AlignVCenter;
  if (style & ES_RIGHT) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Read only or not; a read-only field shows the dialog's own background, as users know it.
void SetFieldReadOnly(QLineEdit* field, bool readOnly) {
  field->setReadOnly(readOnly);
  QPalette palette = field->palette();
  const QPalette standard = field->style()->standardPalette();
  palette.setBrush(QPalette::Base, readOnly ? palette.brush(QPalette::Window)
                                            : standard.brush(QPalette::Base));
  field->setPalette(palette);
}

}  // namespace

std::unique_ptr<CWnd> EditWindow::Create(const ControlCreateParams& params) {
  auto object = std::make_unique<EditWindow>();
  auto* field = new Field(WidgetOf(params.parent));
  field->setFrame((params.style & WS_BORDER) != 0 || (params.exStyle & WS_EX_CLIENTEDGE) != 0);
  SetFieldReadOnly(field, (params.style & ES_READONLY) != 0);
  field->setAlignment(AlignmentOf(params.style));
  field->setFocusPolicy(Qt::StrongFocus);
  if (params.style & ES_PASSWORD) field->setEchoMode(QLineEdit::Password);
  AttachControl(object.get(), field, params);
  field->setText(params.text.ToDisplayText());
  EditWindow* self = object.get();
  QObject::connect(field, &QLineEdit::textEdited, field, [self](const QString&) {
    self->TakeUserText();
  });
  return object;
}

void EditWindow::TakeUserText() {
  HWND self = m_hWnd;
  auto* field = qobject_cast<QLineEdit*>(GetWidget());
  if (!IsWindow(self) || !field) return;
  self->m_text = CString::FromDisplayText(field->text());
  ::SendMessage(self->m_parent, WM_COMMAND, MAKEWPARAM(WORD(self->m_id), EN_CHANGE),
                reinterpret_cast<LPARAM>(self));
}

LRESULT EditWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* field = qobject_cast<QLineEdit*>(GetWidget());
  if (!field) return CWnd::DefWindowProc(message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: {
      LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
      field->setText(m_hWnd->m_text.ToDisplayText());
      return result;
    }
    case EM_SETSEL: {
      int start = int(INT_PTR(wParam)), end = int(lParam);
      int length = int(field->text().size());
      if (start < 0) {
        field->deselect();
        return 0;
      }
      if (end < 0 || end > length) end = length;
      if (start > length) start = length;
      field->setSelection(start, end - start);
      return 0;
    }
    case EM_GETSEL: {
      int start = field->hasSelectedText() ? int(field->selectionStart()) : int(field->cursorPosition());
      int end = start + int(field->selectedText().size());
      return LRESULT(MAKELONG(WORD(start), WORD(end)));
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
