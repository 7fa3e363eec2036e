// Fills the desktop entry and metainfo templates with values from the version block.
//
// A template names a value as @Name@:
//   @ProgramName@           the executable's name: OriginalFilename without its extension
//   @ProductVersionNumber@  the fixed part's product version, "a.b.c.d"
//   @ReleaseDate@           the release's date, YYYY-MM-DD
//   @<key>@                 any key of the block's string table, e.g. @FileDescription@
// An @ that does not open such a name is copied as it is.
#pragma once

#include <string>

#include "res/version_info.h"

// How values are escaped for the file they go into.
enum class TemplateSyntax {
  kDesktopEntry,  // backslash and line break written as \\ and \n
  kXml,           // &, <, >, " and ' written as entities
};

// The text with every name replaced by its value. A name that is neither a known value
// nor a string-table key makes the result false, with the name in *unknown.
bool FillTemplate(const std::string& text, const VersionBlock& block, TemplateSyntax syntax,
                  std::string* out, std::string* unknown);
