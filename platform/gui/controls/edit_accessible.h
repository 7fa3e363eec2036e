// What assistive technology learns of an edit control: editable text (or read-only text
// for ES_READONLY) named by its label (control_label.h), and its text with the cursor
// and the selection. An editable field also takes text from it (insert, delete, replace),
// as typing would put it there: the field's length limit holds and its change is sent.
//
// Rules of use:
//   - Made by the layer's accessibility factory for the QLineEdit of an "edit" window;
//     Qt's accessibility cache owns it.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  explicit EditAccessible(QLineEdit* field);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // the text interface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // the editable text interface (nothing changes in a read-only field)
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* Field() const;
};
