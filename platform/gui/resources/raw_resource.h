// Raw resources: byte blocks the executable carries, looked up by id and type ("AVI").
//
// Rules of use:
//   - The resources register each block once, before InitInstance runs, normally with a
//     static RawResource object in res/ (that object file must be linked in).
//   - The bytes have static storage; the registry keeps the pointer and never copies.
//   - Types compare exactly ("AVI" is not "avi"). The same id may exist once per type.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

// One block as found.
struct RawResourceData {
  const BYTE* data = nullptr;  // first byte, or null when not found
  std::size_t size = 0;        // number of bytes
};

void RegisterRawResource(UINT id, LPCSTR type, const BYTE* data, std::size_t size);
RawResourceData FindRawResource(UINT id, LPCSTR type);  // data null when none

// Registers one block at static initialisation.
struct RawResource {
  RawResource(UINT id, LPCSTR type, const BYTE* data, std::size_t size) {
    RegisterRawResource(id, type, data, size);
  }
};
