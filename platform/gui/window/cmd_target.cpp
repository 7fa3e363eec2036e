// CCmdTarget: the message-map lookup down a class's chain and the command route.
#include "platform/gui/window/cmd_target.h"

#include <set>
#include <tuple>

#include "platform/gui/base/usage_check.h"

namespace {

// Checks one table for an entry bound twice, once per table.
void CheckTableOnce(const AFX_MSGMAP* map) {
  static std::set<const AFX_MSGMAP*> checked;
  if (!checked.insert(map).second) return;
  std::set<std::tuple<UINT, UINT, UINT>> seen;
  for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
    TOLVANE_REQUIRE(seen.insert({e->nMessage, e->nCode, e->nID}).second,
                    "message map entry for message 0x%04X code %u id %u added twice",
                    e->nMessage, e->nCode, e->nID);
  }
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchFromMap(UINT message, UINT code, UINT id, WPARAM wParam,
                                 LPARAM lParam, LRESULT* result) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    CheckTableOnce(map);
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message || e->nCode != code || e->nID != id) continue;
      LRESULT r = e->pfn(this, wParam, lParam);
      if (result) *result = r;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return DispatchFromMap(WM_COMMAND, code, id, wParam, lParam, result);
}
