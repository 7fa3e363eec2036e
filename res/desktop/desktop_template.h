// Fills the desktop entry, metainfo, man page and packaging templates with values from the
// version block.
//
// A template names a value as @Name@:
//   @ProgramName@           the executable's name: OriginalFilename without its extension
//   @ProductVersionNumber@  the fixed part's product version, "a.b.c.d"
//   @ReleaseDate@           the release's date, YYYY-MM-DD
//   @ReleaseTimestamp@      midnight UTC of that date as changelogs write it,
//                           "Fri, 18 Dec 2026 00:00:00 +0000"
//   @Homepage@              the project's home page
//   @ContactAddress@        the author's e-mail address
//   @<key>@                 any key of the block's string table, e.g. @FileDescription@
// An @ that does not open such a name is copied as it is.
#pragma once

#include <string>

#include "res/version_info.h"

// How values are escaped for the file they go into.
enum class TemplateSyntax {
  kDesktopEntry,  // backslash and line break written as \\ and \n
  kXml,           // &, <, >, " and ' written as entities
  kCMake,         // inside a quoted argument: \, ", $ and ; escaped, line break as \n
  kRoff,          // backslash written as \e, a hyphen as \-
  kPlain,         // copied as it is
};

// The syntax for a file named name: .desktop, .xml, .cmake and a man page section ending
// (.1) have their own; any other name is plain text.
TemplateSyntax SyntaxForFile(const std::string& name);

// "Www, DD Mon YYYY 00:00:00 +0000" for a date written YYYY-MM-DD; "" when it is not one.
std::string ChangelogTimestamp(const std::string& date);

// The text with every name replaced by its value. A name that is neither a known value
// nor a string-table key makes the result false, with the name in *unknown.
bool FillTemplate(const std::string& text, const VersionBlock& block, TemplateSyntax syntax,
                  std::string* out, std::string* unknown);
