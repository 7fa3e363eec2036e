// The "button" window class: push buttons, check boxes and group boxes over Qt widgets.
#include "platform/gui/controls/button_window.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/focus_frame.h"
#include "platform/gui/controls/group_box_widget.h"
#include "platform/gui/text/mnemonic_text.h"
#include "platform/gui/window/window_handle.h"

namespace {

// The kind is a number held in the low style bits, not a set of flags, so it must be masked out
// and compared whole. BS_AUTOCHECKBOX is 3, which as bits would also match BS_DEFPUSHBUTTON (1)
// and BS_CHECKBOX (2).
DWORD KindOf(DWORD style) { return style & BS_TYPEMASK; }

bool IsCheckKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// A push button. The default button's own frame already looks like the focus in the
// desktop styles, and the focused push button wears it (default_button.h in the dialog
// room), so while it has the keyboard focus it also shows the style's focus rectangle
// inside its label area.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!isDefault() || !ShowsFocusFrame(this)) return;
    QStylePainter painter(this);
    QStyleOptionButton button;
    initStyleOption(&button);
    const QRect label = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    DrawFocusFrame(painter, this, label.adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
  }
};

// A check box or radio button that knows whether its check changes inside a click: Qt
// changes it through nextCheckState only there. Any other change that the layer did not
// make itself (an assistive tool's Toggle action calls toggle()) is a user's toggle that
// bypassed the click, and ButtonWindow turns it into one.
template <class Base>
class CheckableButton : public Base {
 public:
  using Base::Base;
  bool InClick() const { return m_inClick; }

 protected:
  void nextCheckState() override {
    m_inClick = true;
    Base::nextCheckState();
    m_inClick = false;
  }

 private:
  bool m_inClick = false;  // inside the click's own change of the check
};
using CheckBoxButton = CheckableButton<QCheckBox>;
using RadioButton = CheckableButton<QRadioButton>;

bool ChangesInClick(QAbstractButton* button) {
  if (auto* check = dynamic_cast<CheckBoxButton*>(button)) return check->InClick();
  if (auto* radio = dynamic_cast<RadioButton*>(button)) return radio->InClick();
  return false;
}

// The widget for one kind of button.
QWidget* MakeWidget(DWORD kind, QWidget* parent) {
  if (kind == BS_GROUPBOX) return new GroupBoxWidget(parent);
  QAbstractButton* button = nullptr;
  if (IsCheckKind(kind)) {
    auto* check = new CheckBoxButton(parent);
    check->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
    button = check;
  } else if (IsRadioKind(kind)) {
    auto* radio = new RadioButton(parent);
    radio->setAutoExclusive(false);
    button = radio;
  } else {
    auto* push = new PushButton(parent);
    push->setAutoDefault(false);
    push->setDefault(kind == BS_DEFPUSHBUTTON);
    button = push;
  }
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

}  // namespace

std::unique_ptr<CWnd> ButtonWindow::Create(const ControlCreateParams& params) {
  auto object = std::make_unique<ButtonWindow>();
  DWORD kind = KindOf(params.style);
  QWidget* widget = MakeWidget(kind, WidgetOf(params.parent));
  AttachControl(object.get(), widget, params);
  object->ShowText();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    ButtonWindow* self = object.get();
    bool automatic = kind != BS_CHECKBOX && kind != BS_3STATE && kind != BS_RADIOBUTTON;
    QObject::connect(button, &QAbstractButton::clicked, button, [self, button, automatic](bool) {
      if (!automatic && button->isCheckable()) self->SetCheckQuietly(!button->isChecked());  // the owner checks it
      self->NotifyClicked();
    });
    QObject::connect(button, &QAbstractButton::toggled, button, [self, button, automatic](bool checked) {
      if (self->m_settingCheck || ChangesInClick(button)) return;
      // a toggle from outside: what a click does, the owner's kinds back to where they were
      if (!automatic) self->SetCheckQuietly(!checked);
      self->NotifyClicked();
    });
  }
  return object;
}

void ButtonWindow::SetCheckQuietly(bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(GetWidget());
  if (!button) return;
  m_settingCheck = true;
  button->setChecked(checked);
  m_settingCheck = false;
}

void ButtonWindow::ShowText() {
  QWidget* widget = GetWidget();
  if ((m_hWnd->m_style & BS_TYPEMASK) == BS_GROUPBOX) {
    // The cast relies on MakeWidget having chosen GroupBoxWidget from these same style bits, so
    // the kind in m_style must not change after creation.
    static_cast<GroupBoxWidget*>(widget)->setTitle(DisplayWithoutMnemonic(m_hWnd->m_text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // setText() makes a shortcut out of an '&' in the text, so the shortcut has to be cleared
    // after this call, and again at each change of text.
    button->setText(m_hWnd->m_text.ToDisplayText());
    button->setShortcut(QKeySequence());  // mnemonics are the dialog's keyboard handling
  }
}

// Packs the control id into the low word and BN_CLICKED (0) into the high word, so id 1001 arrives
// as wParam 1001. The parent may destroy this button while handling the message, so nothing here
// touches the object after the send.
void ButtonWindow::NotifyClicked() {
  HWND self = m_hWnd;
  if (!IsWindow(self)) return;
  ::SendMessage(self->m_parent, WM_COMMAND, MAKEWPARAM(WORD(self->m_id), BN_CLICKED),
                reinterpret_cast<LPARAM>(self));
}

LRESULT ButtonWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = qobject_cast<QAbstractButton*>(GetWidget());
  auto* check = qobject_cast<QCheckBox*>(GetWidget());
  switch (message) {
    case WM_SETTEXT: {
      LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
      ShowText();
      return result;
    }
    case BM_GETCHECK:
      if (check) return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                        : check->isChecked() ? BST_CHECKED : BST_UNCHECKED;
      return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:  // the program's own change: no notification
      m_settingCheck = true;
      if (check) {
        check->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked
                             : wParam == BST_CHECKED     ? Qt::Checked
                                                         : Qt::Unchecked);
      } else if (button && button->isCheckable()) {
        button->setChecked(wParam == BST_CHECKED);
      }
      m_settingCheck = false;
      return 0;
    case BM_GETSTATE: {
      LRESULT state = SendMessage(BM_GETCHECK);
      if (button && button->isDown()) state |= BST_PUSHED;
      if (button && button->hasFocus()) state |= BST_FOCUS;
      return state;
    }
    case BM_SETSTATE:
      if (button) button->setDown(wParam != 0);
      return 0;
    case BM_CLICK:
      if (button) button->click();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
