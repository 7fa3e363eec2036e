// The program's version block as data.
#include "res/version_info.h"

#include <cstring>

namespace {

const VersionBlock kBlock = {
    {
        0x00010000, 0x00000001,  // file version 1.0.0.1
        0x00010000, 0x00000001,  // product version 1.0.0.1
        VS_FFI_FILEFLAGSMASK,    // flags mask 0x3F
        0,                       // no flags
        VOS__WINDOWS32,          // operating system
        VFT_APP,                 // file type
        0,                       // subtype
    },
    "040904b0",  // United States English, Unicode
    0x0409,      // translation: language
    1200,        // translation: code page
    {{
        {"Comments",         ""},
        {"CompanyName",      "Kestrin"},
        {"FileDescription",  "Find and delete a file"},
        {"FileVersion",      "1, 0, 0, 1"},
        {"InternalName",     "Tolvane"},
        {"LegalCopyright",   "Copyright (C) 2026 Kestrin"},
        {"LegalTrademarks",  ""},
        {"OriginalFilename", "Tolvane.EXE"},
        {"PrivateBuild",     ""},
        {"ProductName",      "Tolvane Application"},
        {"ProductVersion",   "1, 0, 0, 1"},
        {"SpecialBuild",     ""},
    }},
};

}  // namespace

const VersionBlock& TolvaneVersionBlock() { return kBlock; }

const char* VersionValue(const VersionBlock& block, const char* key) {
  for (const VersionString& entry : block.strings)
    if (std::strcmp(entry.key, key) == 0) return entry.value;
  return nullptr;
}

std::string DottedVersion(DWORD ms, DWORD ls) {
  return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." +
         std::to_string(ls >> 16) + "." + std::to_string(ls & 0xFFFF);
}
