// Filling the desktop entry and metainfo templates from the version block.
#include "res/desktop/desktop_template.h"

#include <cctype>
#include <cstdio>

namespace {

// OriginalFilename without its extension ("Tolvane.EXE" gives "Tolvane").
std::string ProgramName(const VersionBlock& block) {
  // VersionValue answers nullptr for a missing key, and a std::string cannot be built from that,
  // so the string table must keep its OriginalFilename entry.
  std::string name = VersionValue(block, "OriginalFilename");
  // The last dot counts: "a.b.exe" gives "a.b", and a name without a dot is returned whole.
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The value named name, or false when there is none.
bool LookUp(const std::string& name, const VersionBlock& block, std::string* value) {
  if (name == "ProgramName") {
    *value = ProgramName(block);
  } else if (name == "ProductVersionNumber") {
    *value = DottedVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS);
  } else if (name == "ReleaseDate") {
    *value = kReleaseDate;
  } else if (name == "ReleaseTimestamp") {
    *value = ChangelogTimestamp(kReleaseDate);
  } else if (name == "Homepage") {
    *value = kHomepage;
  } else if (name == "ContactAddress") {
    *value = kContactAddress;
  } else if (const char* text = VersionValue(block, name.c_str())) {
    *value = text;
  } else {
    return false;
  }
  return true;
}

// The escaped form of one character, or nullptr when it stands for itself.
const char* EscapeChar(char c, TemplateSyntax syntax) {
  // Characters without a rule in the chosen syntax yield nullptr, which tells Escape to copy them
  // unchanged.
  switch (syntax) {
    case TemplateSyntax::kDesktopEntry:
      return c == '\\' ? "\\\\" : c == '\n' ? "\\n" : nullptr;
    case TemplateSyntax::kXml:
      return c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;"
           : c == '"' ? "&quot;" : c == '\'' ? "&apos;" : nullptr;
    case TemplateSyntax::kCMake:
      return c == '\\' ? "\\\\" : c == '"' ? "\\\"" : c == '$' ? "\\$"
           : c == ';' ? "\\;" : c == '\n' ? "\\n" : nullptr;
    case TemplateSyntax::kRoff:
      return c == '\\' ? "\\e" : c == '-' ? "\\-" : nullptr;
    case TemplateSyntax::kPlain:
      return nullptr;
  }
  return nullptr;
}

// Each character of the value is looked at once and the output is not read again, so a backslash
// added by an escape is not itself escaped.
std::string Escape(const std::string& value, TemplateSyntax syntax) {
  std::string out;
  for (char c : value) {
    const char* escaped = EscapeChar(c, syntax);
    if (escaped) out += escaped;
    else out += c;
  }
  return out;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test has to come first: the sizes are unsigned, and the subtraction would wrap round
  // for a text shorter than the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Length of the name starting at text[pos] (letters only), closed by an @; 0 if none.
std::size_t NameLength(const std::string& text, std::size_t pos) {
  // The cast keeps bytes above 127 from reaching isalpha as negative numbers, for which it is
  // undefined.
  std::size_t end = pos;
  while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
  if (end == pos || end >= text.size() || text[end] != '@') return 0;
  return end - pos;
}

}  // namespace

// Only the ending counts, and its case matters: "tolvane.1" is roff, but "tolvane.desktop.in" is
// plain text.
TemplateSyntax SyntaxForFile(const std::string& name) {
  if (EndsWith(name, ".desktop")) return TemplateSyntax::kDesktopEntry;
  if (EndsWith(name, ".xml")) return TemplateSyntax::kXml;
  if (EndsWith(name, ".cmake")) return TemplateSyntax::kCMake;
  if (EndsWith(name, ".1")) return TemplateSyntax::kRoff;
  return TemplateSyntax::kPlain;
}

std::string ChangelogTimestamp(const std::string& date) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // February is given 29 days here; the leap year test further down turns away the 29th in other
  // years.
  static const int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = 0, month = 0, day = 0, used = 0;
  // The %n count is not part of sscanf's result of 3; it shows that the whole text was used.
  // "2026-12-1x" yields three numbers but stops after 9 characters, so it is refused. The month's
  // range is tested before it indexes kMonthDays.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
      std::sscanf(date.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 ||
      used != 10 || month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1])
    return "";
  // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return "";
  // weekday (Sakamoto's method)
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day affects only the dates
  // after it.
  int y = month < 3 ? year - 1 : year;
  // For 2026-12-18 the sum is 2026 + 506 - 20 + 5 + 4 + 18 = 2539, and 2539 % 7 = 5, which is
  // "Fri" in kDays.
  int weekday = (y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + day) % 7;
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d 00:00:00 +0000", kDays[weekday], day,
                kMonths[month - 1], year);
  return text;
}

// Works in one pass from left to right. Inserted values are not scanned again, so an @ inside a
// value cannot start another name. On failure *out holds the text filled so far and must not be
// used as a result; on success *unknown is left untouched.
bool FillTemplate(const std::string& text, const VersionBlock& block, TemplateSyntax syntax,
                  std::string* out, std::string* unknown) {
  out->clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = text[pos] == '@' ? NameLength(text, pos + 1) : 0;
    if (length == 0) {
      *out += text[pos++];
      continue;
    }
    std::string name = text.substr(pos + 1, length), value;
    if (!LookUp(name, block, &value)) {
      *unknown = name;
      return false;
    }
    *out += Escape(value, syntax);
    // Skips the name and both @ signs: "@Homepage@" has length 8 and moves pos by 10.
    pos += length + 2;
  }
  return true;
}
