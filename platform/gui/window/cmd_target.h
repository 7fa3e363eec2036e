// CCmdTarget: the root of every class with a message map, and the lookup in its chain.
//
// Rules of use:
//   - Derive publicly and without virtual bases (the map's handler calls cast down).
//   - DispatchFromMap finds the first matching entry from the object's own table down to
//     CCmdTarget's and calls it; OnCmdMsg is the command route: own map, then whatever a
//     class adds (a dialog hands unhandled commands on to the application object).
#pragma once

#include "platform/gui/window/message_map.h"

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Finds (message, code, id) in the map chain; on a match calls it, stores its result in
  // *result (if given) and returns TRUE.
  BOOL DispatchFromMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                       LRESULT* result);

  // The command route for WM_COMMAND (code = notification, id = command id): TRUE when a
  // handler took it.
  virtual BOOL OnCmdMsg(UINT id, UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();  // CCmdTarget's own, empty table
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
