// The program's version block (resource 1): fixed numbers and flags, one string table and
// its translation entry. The desktop entry and metainfo are generated from this data.
#pragma once

#include <array>
#include <string>

#include "platform/win_types.h"

constexpr WORD  VS_VERSION_INFO      = 1;           // resource identifier of the block
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;  // every defined file flag
constexpr DWORD VOS__WINDOWS32       = 0x00000004;  // meant for the 32-bit window services
constexpr DWORD VFT_APP              = 0x00000001;  // the file is an application

// The block's fixed part. A version a.b.c.d is held as MS = a << 16 | b, LS = c << 16 | d.
struct VS_FIXEDFILEINFO {
  DWORD dwFileVersionMS;     // file version, first two parts
  DWORD dwFileVersionLS;     // file version, last two parts
  DWORD dwProductVersionMS;  // product version, first two parts
  DWORD dwProductVersionLS;  // product version, last two parts
  DWORD dwFileFlagsMask;     // which bits of dwFileFlags are meaningful
  DWORD dwFileFlags;         // debug, pre-release, patched, ... (none)
  DWORD dwFileOS;            // operating system the file is meant for
  DWORD dwFileType;          // kind of file
  DWORD dwFileSubtype;       // kind within the type (none for an application)
};

// One entry of the string table.
struct VersionString {
  const char* key;    // "FileDescription", "FileVersion", ...
  const char* value;  // its text; empty for an entry given without a value
};

// The whole block.
struct VersionBlock {
  VS_FIXEDFILEINFO fixed;                // numbers and flags
  const char* stringTableKey;            // "040904b0": language and code page in hex
  WORD translationLanguage;              // 0x0409, United States English
  WORD translationCodePage;              // 1200, Unicode
  std::array<VersionString, 12> strings; // the string table, in block order
};

// The program's block.
const VersionBlock& TolvaneVersionBlock();

// The value of key in block's string table, or nullptr when the table has no such key.
const char* VersionValue(const VersionBlock& block, const char* key);

// A version held as MS and LS words, written "a.b.c.d".
std::string DottedVersion(DWORD ms, DWORD ls);

// Date of the release the block describes (YYYY-MM-DD), for the desktop metadata.
constexpr const char* kReleaseDate = "2026-12-18";

// The project's home page, named by the metainfo, the package and its copyright file.
constexpr const char* kHomepage = "https://tolvane.example.org/";

// Where the author is reached (the About box shows the same address), for the package.
constexpr const char* kContactAddress = "kestrin@example.org";
