// CMenu: menus of command items, here a dialog's system menu.
#include "platform/gui/window/menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/modal_responder.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) {
  if (flags & MF_SEPARATOR) {
    m_items.push_back({flags, 0, CString()});
  } else {
    m_items.push_back({flags, UINT(id), CString(text)});
  }
  return TRUE;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
  for (MenuItem& item : m_items) {
    if (item.id != id || (item.flags & MF_SEPARATOR)) continue;
    const UINT before = item.flags & MF_GRAYED;
    item.flags = (item.flags & ~MF_GRAYED) | (enable & MF_GRAYED);
    return before;
  }
  return UINT(-1);
}

void CMenu::ResetToSystemItems() {
  m_items.clear();
  AppendMenu(MF_STRING, SC_MOVE, "&Move");
  AppendMenu(MF_SEPARATOR);
  AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
}

namespace {

// Chooses the responder's item on the open menu, as Enter on it would.
void AnswerFromResponder(QMenu* menu, const ModalRequest& request) {
  int chosen = CallModalResponder(request);
  if (!menu->isVisible()) return;
  for (QAction* action : menu->actions()) {
    if (chosen != 0 && !action->isSeparator() && action->isEnabled() &&
        action->data().toUInt() == UINT(chosen)) {
      menu->setActiveAction(action);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(menu, &enter);
      return;
    }
  }
  menu->close();
}

}  // namespace

UINT TrackPopupMenu(const CMenu& menu, int x, int y, HWND owner) {
  QMenu popup(WidgetOf(owner));
  ModalRequest request{ModalKind::kMenu, CString(), CString(), 0, 0, 0, owner, {}, {}};
  for (const MenuItem& item : menu.Items()) {
    request.itemIds.push_back(item.id);
    request.itemTexts.push_back(item.text);
    if (item.flags & MF_SEPARATOR) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(item.text.ToDisplayText());
    action->setData(item.id);
    action->setEnabled(!(item.flags & MF_GRAYED));
  }
  if (HasModalResponder()) {
    QPointer<QMenu> target(&popup);
    QTimer::singleShot(0, &popup, [target, request] {
      if (target) AnswerFromResponder(target, request);
    });
  }
  // an item triggered without the menu's own activation (an assistive tool's Press)
  // chooses it as a click would
  QAction* triggered = nullptr;
  QObject::connect(&popup, &QMenu::triggered, &popup, [&](QAction* action) {
    triggered = action;
    popup.close();
  });
  QAction* chosen = popup.exec(QPoint(x, y));
  if (!chosen) chosen = triggered;
  return chosen ? chosen->data().toUInt() : 0;
}
