// The colours of the four row looks and the rule that picks a look for a draw request.
#include "results/row_look.h"

#include "platform/gui/base/win_messages.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Fills by look: success, failure.
struct LookFills {
  RowLook  look;     // which look
  COLORREF success;  // fill of a deleted file's row
  COLORREF failure;  // fill of a failed delete's row
  COLORREF text;     // text colour, either way
};
const LookFills kFills[] = {
    // look                 success              failure              text
    {RowLook::Focused,     RGB(101, 190, 255), RGB(255, 0, 0),     kBlack},
    {RowLook::Highlighted, RGB(101, 190, 255), RGB(255, 0, 0),     kRed},
    {RowLook::Plain,       RGB(0, 190, 255),   RGB(255, 101, 101), kBlack},
    {RowLook::Inactive,    RGB(0, 150, 255),   RGB(0, 150, 255),   kRed},
};

RowLook ByFocus(const LookInputs& in) {
  if (in.rowFocused) return RowLook::Focused;
  return in.highlight ? RowLook::Highlighted : RowLook::Plain;
}

}  // namespace

RowLook ChooseRowLook(const LookInputs& in) {
  if (in.itemAction & ODA_FOCUS)
    return in.listHasFocus ? ByFocus(in) : RowLook::Inactive;
  if (in.itemAction & ODA_SELECT) {
    if (!in.highlight) return RowLook::Plain;
    return in.listHasFocus ? RowLook::Highlighted : RowLook::Inactive;
  }
  if (!in.listHasFocus) return in.highlight ? RowLook::Inactive : RowLook::Plain;
  return ByFocus(in);
}

LookColours RowLookColours(RowLook look, bool success) {
  for (const LookFills& row : kFills)
    if (row.look == look) return {success ? row.success : row.failure, row.text};
  return {kFills[2].failure, kBlack};  // unreachable: every look has a row
}
