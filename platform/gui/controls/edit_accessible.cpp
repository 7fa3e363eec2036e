// The edit control's role, name, state and text for assistive technology.
#include "platform/gui/controls/edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "platform/gui/controls/control_label.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

EditAccessible::EditAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* EditAccessible::Field() const { return static_cast<QLineEdit*>(widget()); }

QString EditAccessible::text(QAccessible::Text t) const {
  switch (t) {
    // An edit's own window text is its content, so the name is taken from the static beside or
    // above it. It is empty when there is no such label.
    case QAccessible::Name: return LabelTextOf(HandleOfWidget(widget()));
    case QAccessible::Value: return Field()->text();
    default: return QAccessibleWidget::text(t);
  }
}

QAccessible::State EditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = Field()->isReadOnly();
  state.editable = !Field()->isReadOnly();
  state.selectableText = true;
  return state;
}

// The result is a void pointer that the caller casts back to the interface type. With several base
// classes each interface lies at its own address, so the static_cast must come before the
// conversion to void. A read-only field does not offer the editable interface.
void* EditAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface && !Field()->isReadOnly())
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void EditAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void EditAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// Does the work for deleteText (empty text) and insertText (equal offsets), so the read-only test
// here covers all three.
void EditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  QLineEdit* field = Field();
  if (field->isReadOnly()) return;
  const QString now = field->text();
  const int start = std::clamp(startOffset, 0, int(now.size()));
  // The end is clamped against the clamped start, so a reversed range becomes a plain insertion at
  // start. In "hello", offsets 3 and 99 become 3 and 5, and "lo" is replaced.
  const int end = std::clamp(endOffset, start, int(now.size()));
  // as an edit by the user: the field's limit holds and the control reports its change
  field->setSelection(start, end - start);
  // insert() replaces the selection, or adds at the cursor when start equals end. It emits
  // textEdited, which EditWindow turns into new window text and EN_CHANGE.
  field->insert(text);
}

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Both offsets are already 0 here, so an unknown index or a field without a selection reports an
  // empty range.
  if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
  *startOffset = Field()->selectionStart();
  *endOffset = *startOffset + int(Field()->selectedText().size());
}

int EditAccessible::selectionCount() const { return Field()->hasSelectedText() ? 1 : 0; }

// A QLineEdit holds one selection at most, so adding a range replaces the present one.
void EditAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Field()->deselect();
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // The length may be negative: offsets 5 and 2 pass -3, which selects characters 2 to 5 and
  // leaves the cursor at 2.
  Field()->setSelection(startOffset, endOffset - startOffset);
}

int EditAccessible::cursorPosition() const { return Field()->cursorPosition(); }

void EditAccessible::setCursorPosition(int position) { Field()->setCursorPosition(position); }

QString EditAccessible::text(int startOffset, int endOffset) const {
  const QString all = Field()->text();
  startOffset = std::clamp(startOffset, 0, int(all.size()));
  // A negative end means the end of the text, so (2, -1) on "hello" gives "llo". The start is
  // clamped first because it is the lower bound for the end.
  endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
  return all.mid(startOffset, endOffset - startOffset);
}

// Counts UTF-16 units, as the offsets in this class do, so a character outside the basic plane
// counts as two.
int EditAccessible::characterCount() const { return int(Field()->text().size()); }

QRect EditAccessible::characterRect(int offset) const {
  const QString all = Field()->text();
  // The position after the last character is a valid cursor position but has no character, so it
  // gets an empty rectangle.
  if (offset < 0 || offset >= int(all.size())) return QRect();
  const QFontMetrics metrics(Field()->font());
  const QRect inside = Field()->contentsRect();
  const int x = inside.left() + metrics.horizontalAdvance(all.left(offset));
  // Centres the line vertically: 20 pixels of height with a 14 pixel font leave 3 above.
  const int top = inside.top() + (inside.height() - metrics.height()) / 2;
  const QRect local(x, top, metrics.horizontalAdvance(all.at(offset)), metrics.height());
  // Assistive technology works in screen coordinates, so just the corner is mapped; the size stays
  // as it is.
  return QRect(Field()->mapToGlobal(local.topLeft()), local.size());
}

int EditAccessible::offsetAtPoint(const QPoint& point) const {
  // The point arrives in screen coordinates, while cursorPositionAt() expects the field's own.
  return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

void EditAccessible::scrollToSubstring(int, int) {}

QString EditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return QString();
}
