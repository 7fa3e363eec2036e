// Message boxes: modal question and note boxes owned by a window, with the caption rule.
#include "platform/gui/dialog/message_box.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/dialog/input_guard.h"
#include "platform/gui/dialog/message_box_accessible.h"
#include "platform/gui/text/break_anywhere.h"
#include "platform/gui/text/cstring.h"
#include "platform/gui/window/modal_responder.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

// How each answer id maps to a Qt button.
struct AnswerButton {
  int id;                               // IDOK, IDYES ...
  QMessageBox::StandardButton button;   // the Qt button
};

constexpr AnswerButton kAnswers[] = {
    {IDOK, QMessageBox::Ok},   {IDCANCEL, QMessageBox::Cancel}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},   {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
    {IDIGNORE, QMessageBox::Ignore},
};

QMessageBox::StandardButtons ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int IdOf(int standardButton) {
  for (const AnswerButton& a : kAnswers) {
    if (a.button == standardButton) return a.id;
  }
  return IDCANCEL;
}

// Disables the owner for the box's lifetime, as a modal box does.
class OwnerDisabled {
 public:
  explicit OwnerDisabled(HWND owner) : m_owner(TopLevelOf(owner)) {
    if (m_owner && IsWindowEnabled(m_owner)) {
      EnableWindow(m_owner, FALSE);
      m_restore = true;
    }
  }
  ~OwnerDisabled() {
    if (m_restore && IsWindow(m_owner)) EnableWindow(m_owner, TRUE);
  }
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  HWND m_owner;            // the owner's dialog
  bool m_restore = false;  // it was enabled before
};

// Lets a word of the box's text that is too wide for the box (a long path) wrap at any
// character, so it is shown whole within the box's width limit, half the screen's width.
// The break marks are for the eye only: assistive technology reads the text without them.
void ShowWrappingAnywhere(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  QScreen* screen = box.screen();
  if (!label || !screen) return;
  int widest = screen->availableGeometry().width() / 3;  // well inside the box's limit
  SetAccessibleText(box, box.text());
  label->setText(WithBreaksAnywhere(box.text(), label->fontMetrics(), widest));
}

// Presses the responder's answer on the showing box.
void AnswerFromResponder(QMessageBox* box, const ModalRequest& request) {
  int answer = CallModalResponder(request);
  if (!answer || !box->isVisible()) return;
  for (const AnswerButton& a : kAnswers) {
    if (a.id != answer) continue;
    if (QAbstractButton* button = box->button(a.button)) button->click();
  }
}

std::vector<QMessageBox*>& Showing() {
  static std::vector<QMessageBox*> showing;  // the boxes running now, innermost last
  return showing;
}

// Runs the box until it is answered and returns the button pressed. A box with an owner is
// modal through its owner's being disabled (the layer keeps input from it), not through
// Qt's window modality, which would throw away the window system's close requests to the
// owner: the owner holds them until the box is gone (dialog_widget.h).
QMessageBox::StandardButton RunBox(QMessageBox& box, bool owned) {
  Showing().push_back(&box);
  struct Pop {
    ~Pop() { Showing().pop_back(); }
  } pop;
  if (!owned) return QMessageBox::StandardButton(box.exec());
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  box.show();
  loop.exec(QEventLoop::DialogExec);
  return box.standardButton(box.clickedButton());
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  CWinApp* app = AfxGetApp();
  if (!IsWindow(owner) && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
  if (!IsWindow(owner)) owner = nullptr;
  CString title = caption ? CString(caption) : CString(app ? app->m_pszAppName : "");
  CString body(text);
  QMessageBox box(IconOf(type), title.ToDisplayText(), body.ToDisplayText(), ButtonsOf(type),
                  WidgetOf(owner));
  box.setTextFormat(Qt::PlainText);
  ShowWrappingAnywhere(box);
  box.setWindowModality(owner ? Qt::NonModal : Qt::ApplicationModal);  // see RunBox
  if ((type & MB_DEFBUTTON2) && box.buttons().size() > 1) {
    box.setDefaultButton(qobject_cast<QPushButton*>(box.buttons().at(1)));
  }
  OwnerDisabled disabled(owner);
  InputGuard guard(&box);  // no type-ahead: keys and clicks count once it has been seen
  if (HasModalResponder()) {
    ModalRequest request{ModalKind::kMessageBox, body, title, type, 0, 0, owner, {}, {}};
    QPointer<QMessageBox> target(&box);
    QTimer::singleShot(0, &box, [target, request] {
      if (target) AnswerFromResponder(target, request);
    });
  }
  return IdOf(RunBox(box, owner != nullptr));
}

QWidget* ShowingMessageBox() { return Showing().empty() ? nullptr : Showing().back(); }

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

int AfxMessageBox(LPCSTR text, UINT type) { return MessageBox(nullptr, text, nullptr, type); }
