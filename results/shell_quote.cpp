// Shell quoting of paths, as a shell reads them back.
#include "results/shell_quote.h"

#include "platform/utf8/utf8_decode.h"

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
// none (an ASCII or C1 control, or a byte of no well-formed sequence: utf8_decode.h).
std::size_t PrintableLength(std::string_view s, std::size_t i) {
  const Utf8Char c = DecodeUtf8(s.substr(i));
  if (c.length == 0) return 0;
  if (c.code < 0x20 || (c.code >= 0x7F && c.code <= 0x9F)) return 0;  // C0, DEL, C1 controls
  return c.length;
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
