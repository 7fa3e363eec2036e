// The "static" window class: static texts and icons over QLabel.
#include "platform/gui/controls/static_window.h"

#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QPixmap>
#include <cstdlib>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/text/mnemonic_text.h"
#include "platform/gui/window/window_handle.h"

namespace {

// The kinds are numbers inside the mask, not separate flags, and SS_LEFT is 0, so callers compare
// the result with == and never test it with &.
DWORD KindOf(DWORD style) { return style & SS_TYPEMASK; }

// Kinds not named here, SS_LEFTNOWORDWRAP and SS_ICON among them, fall through to top left.
Qt::Alignment AlignmentOf(DWORD kind) {
  if (kind == SS_CENTER) return Qt::AlignHCenter | Qt::AlignTop;
  if (kind == SS_RIGHT) return Qt::AlignRight | Qt::AlignTop;
  return Qt::AlignLeft | Qt::AlignTop;
}

// The icon an SS_ICON static names: textId, or a "#n" text.
UINT IconIdOf(const ControlCreateParams& params) {
  if (params.textId) return params.textId;
  LPCSTR text = params.text;
  // "#12" gives 12. A text without '#' gives 0, as does one with no digits after it.
  return text[0] == '#' ? UINT(std::strtoul(text + 1, nullptr, 10)) : 0;
}

// A text static of a wrapping kind: it wraps at any character, not only at blanks, so a
// long path fills every line; it shows the lines that fit whole and none in part.
class StaticLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // One-line statics and icons keep QLabel's own painting; only wrapped text is laid out below.
    if (!wordWrap() || !pixmap().isNull()) return QLabel::paintEvent(event);
    QPainter painter(this);
    QPalette colours = palette();
    // The group is set on a copy of the palette, so the widget's own stays as it was.
    colours.setCurrentColorGroup(isEnabled() ? QPalette::Active : QPalette::Disabled);
    painter.setPen(colours.color(foregroundRole()));
    QRect area = contentsRect();
    QTextLayout layout(text(), font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    // lay out
    qreal y = 0;
    // Since y only grows, the lines counted are the first ones. In an area 40 high with lines of
    // 16, y runs 16, 32, 48, so two lines are drawn and the third is left out.
    int whole = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(area.width());
      line.setPosition(QPointF(0, y));
      y += line.height();
      if (y <= area.height()) ++whole;
    }
    layout.endLayout();
    // draw
    for (int i = 0; i < whole; ++i) layout.lineAt(i).draw(&painter, area.topLeft());
  }
};

}  // namespace

std::unique_ptr<CWnd> StaticWindow::Create(const ControlCreateParams& params) {
  auto object = std::make_unique<StaticWindow>();
  auto* label = new StaticLabel(WidgetOf(params.parent));
  DWORD kind = KindOf(params.style);
  // Plain text keeps a text such as "<b>" from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(AlignmentOf(kind));
  label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setFocusPolicy(Qt::NoFocus);
  // The changes go into a copy because IconIdOf still needs the original text, which may be the
  // "#n" name cleared here.
  ControlCreateParams placed = params;
  if (kind == SS_ICON) {  // sized to the icon, as the platform does
    int size = GetSystemMetrics(SM_CXICON);
    placed.rect.right = placed.rect.left + size;
    placed.rect.bottom = placed.rect.top + size;
    placed.text = "";
  }
  // This binds m_hWnd, which SetIcon and ShowText both work through, so it must come before them.
  AttachControl(object.get(), label, placed);
  if (kind == SS_ICON) {
    object->SetIcon(LoadIcon(IconIdOf(params)));
  } else {
    // AttachControl stores the text without sending WM_SETTEXT, so the label has to be filled
    // here.
    object->ShowText();
  }
  return object;
}

// m_text keeps its '&' marks, which the dialog's mnemonic search reads; only the label gets the
// text without them.
void StaticWindow::ShowText() {
  auto* label = qobject_cast<QLabel*>(GetWidget());
  if (!label) return;
  const CString& text = m_hWnd->m_text;
  QString shown = (m_hWnd->m_style & SS_NOPREFIX) ? text.ToDisplayText() : DisplayWithoutMnemonic(text);
  label->setText(shown);
}

LRESULT StaticWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* label = qobject_cast<QLabel*>(GetWidget());
  switch (message) {
    case WM_SETTEXT: {
      // The base class goes first because ShowText reads the text back from m_text.
      LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
      if (KindOf(m_hWnd->m_style) != SS_ICON) ShowText();
      return result;
    }
    case STM_SETICON: {
      // The caller gets the old handle back, null the first time; nothing is destroyed here.
      HICON previous = m_icon;
      m_icon = reinterpret_cast<HICON>(wParam);
      if (label) label->setPixmap(IconPixmap(m_icon, GetSystemMetrics(SM_CXICON)));
      return reinterpret_cast<LRESULT>(previous);
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
