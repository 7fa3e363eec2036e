// The four looks of a result row and the rule that picks one from a draw request.
#pragma once

#include "platform/gui/base/win_gui_types.h"

enum class RowLook {
  Focused,      // 1: whole row filled, black texts, focus rectangle and raised edge
  Highlighted,  // 2: whole row filled, red texts, raised edge
  Plain,        // 3: each cell filled, black texts, no frame
  Inactive,     // 4: whole row in one blue, red texts, no frame
};

// What the choice depends on.
struct LookInputs {
  UINT itemAction;    // the request's ODA_ bits
  bool listHasFocus;  // the keyboard focus is on the list itself
  bool rowFocused;    // the row has LVIS_FOCUSED
  bool highlight;     // drop-highlighted, or selected while focused, or LVS_SHOWSELALWAYS
};

// ODA_FOCUS is tested first, then ODA_SELECT; a request with neither (ODA_DRAWENTIRE)
// falls to the last rule.
RowLook ChooseRowLook(const LookInputs& in);

// The colours of a look for a successful or a failed row.
struct LookColours {
  COLORREF fill;  // row or cell fill
  COLORREF text;  // text colour
};
LookColours RowLookColours(RowLook look, bool success);
