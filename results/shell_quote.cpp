// Shell quoting of paths, as a shell reads them back.
#include "results/shell_quote.h"

#include <cstdint>

namespace {

// Needs quoting wherever it stands.
bool AlwaysSpecial(unsigned char c) {
  return std::string_view(" !\"$&'()*;<=>?[\\^`|").find(char(c)) != std::string_view::npos;
}

// Needs quoting as the first byte only.
bool SpecialFirst(unsigned char c) { return c == '#' || c == '~'; }

// Printable and unchanged between double quotes (the quote form for a name with a
// single quote and nothing else special).
bool DoubleQuoteSafe(unsigned char c) {
  return std::string_view("!\"#$&()*;<=>?[\\^`{|}~").find(char(c)) == std::string_view::npos;
}

// The length of the printable UTF-8 character at `s[i]`, or 0 when the byte there starts
// none (an ASCII or C1 control, a stray continuation byte, an overlong or cut sequence, a
// surrogate, beyond U+10FFFF).
std::size_t PrintableLength(std::string_view s, std::size_t i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF) return 0;
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  if (code <= 0x9F) return 0;  // C1 controls
  return length;
}

// One escaped byte as $'...' holds it: a letter for the common controls, else octal.
void AppendEscape(std::string& out, unsigned char c) {
  const char* letters = "\a\b\f\n\r\t\v";
  const char* names = "abfnrtv";
  out += '\\';
  for (int k = 0; letters[k] != 0; ++k) {
    if (c == static_cast<unsigned char>(letters[k])) {
      out += names[k];
      return;
    }
  }
  out += char('0' + ((c >> 6) & 7));
  out += char('0' + ((c >> 3) & 7));
  out += char('0' + (c & 7));
}

}  // namespace

std::string ShellQuoted(std::string_view s) {
  if (s.empty()) return "''";
  bool special = SpecialFirst(static_cast<unsigned char>(s[0]));
  bool escapes = false;
  bool singleQuote = false;
  bool doubleSafe = true;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = PrintableLength(s, i);
    if (length == 0) {
      escapes = true;
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (length == 1) {
      special = special || AlwaysSpecial(c);
      singleQuote = singleQuote || c == '\'';
      doubleSafe = doubleSafe && DoubleQuoteSafe(c);
    }
    i += length;
  }
  if (!special && !escapes) return std::string(s);
  if (singleQuote && !escapes && doubleSafe) return "\"" + std::string(s) + "\"";

  // single quotes; escaped bytes in $'...' runs between them
  std::string out = "'";
  bool inEscapes = false;  // a $'...' run is open
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = PrintableLength(s, i);
    if (length == 0) {
      if (!inEscapes) out += "'$'";
      inEscapes = true;
      AppendEscape(out, static_cast<unsigned char>(s[i]));
      ++i;
      continue;
    }
    if (s[i] == '\'') {
      out += "'\\''";  // ends the run or the quotes, a quoted quote, opens quotes again
      inEscapes = false;
    } else {
      if (inEscapes) out += "''";
      inEscapes = false;
      out.append(s.substr(i, length));
    }
    i += length;
  }
  out += '\'';
  return out;
}
