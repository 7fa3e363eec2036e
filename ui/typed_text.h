// TypedText: text typed in the main dialog while the focus is on a control that takes no
// text (a button, the check box, the counter, the list, the animation) goes to the name
// field: the field gets the focus with its text selected, as Tab gives it, and the key is
// typed there, replacing the old name; every key after it lands in the field by itself.
//
// Rules of use:
//   - Watch(window, field) watches every widget of the window but the field; make it once
//     the controls exist. FocusField moves the focus to the field and returns its widget,
//     or null when the field takes no text now (disabled while a sweep runs): the key then
//     goes on to the control as before.
//   - Text is told by what the key produces (QKeyEvent::text()), not by its modifiers, so
//     AltGr characters (@ { | \) and an input method's committed text count. Space is not
//     text here: it keeps pressing a button and toggling the check box. A key held with
//     Ctrl or with Alt alone is a shortcut, never text. The dialog keyboard runs first
//     (the layer's filter), so Tab, Enter, Escape and Alt+letter mnemonics never get here.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

bool IsTypedText(const QKeyEvent& key);  // printable text, not Space, not a shortcut

class TypedTextRedirect : public QObject {
 public:
  using FocusField = std::function<QWidget*()>;

  explicit TypedTextRedirect(FocusField focusField);
  void Watch(QWidget* window, QWidget* field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FocusField m_focusField;  // the field focused, its widget; null: no text now
};
