// The message box's accessible interface: Qt's roles and children, the caller's text.
#include "platform/gui/dialog/message_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMessageBox>
#include <QVariant>

namespace {

constexpr char kTextProperty[] = "tolvaneAccessibleText";  // the box's text, unmarked

class MessageBoxAccessible : public QAccessibleWidget {
 public:
  explicit MessageBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return widget()->property(kTextProperty).toString();
    return QAccessibleWidget::text(t);  // the caption, the description
  }
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  auto* box = qobject_cast<QMessageBox*>(object);
  if (!box || !box->property(kTextProperty).isValid()) return nullptr;
  return new MessageBoxAccessible(box);
}

}  // namespace

void SetAccessibleText(QMessageBox& box, const QString& text) {
  static const bool installed = (QAccessible::installFactory(&MakeInterface), true);
  (void)installed;
  box.setProperty(kTextProperty, text);
  // an interface Qt made before (an accessibility event makes one) is dropped for this one
  QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&box);
  if (cached && !dynamic_cast<MessageBoxAccessible*>(cached))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    label->setAccessibleName(text);
}
