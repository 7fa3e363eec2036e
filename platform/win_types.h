// The scalar types, handles and limits that both platform layers speak in.
#pragma once

#include <cstdint>

using BYTE    = std::uint8_t;   // 8-bit unsigned
using WORD    = std::uint16_t;  // 16-bit unsigned
using DWORD   = std::uint32_t;  // 32-bit unsigned
using UINT    = std::uint32_t;  // 32-bit unsigned
using LONG    = std::int32_t;   // 32-bit signed
using BOOL    = int;            // 0 false, anything else true
using HANDLE  = void*;          // an object of a platform layer, opaque to callers
using LPSTR   = char*;          // narrow text, bytes in the system code page (UTF-8)
using LPCSTR  = const char*;    // narrow text, read only

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// Longest path the file services and the walk hold, terminating zero included.
constexpr int MAX_PATH = 260;
