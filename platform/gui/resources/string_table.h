// The string table: texts the executable carries, looked up by id (CString::LoadString).
//
// Rules of use:
//   - The resources register their strings once, before InitInstance runs, normally with a
//     static StringResource object in res/ (that object file must be linked in).
//   - Registering an id twice is a usage error (always checked).
//   - Texts are narrow UTF-8 bytes with static storage; the table keeps the pointer.
#pragma once

#include "platform/win_types.h"

void RegisterStringResource(UINT id, LPCSTR text);  // adds one entry
LPCSTR FindStringResource(UINT id);                 // the text, or null when none
// Copies string id into buffer (at most size-1 bytes and a zero); its length, 0 if none.

// Registers one entry at static initialisation.
struct StringResource {
  StringResource(UINT id, LPCSTR text) { RegisterStringResource(id, text); }
};
