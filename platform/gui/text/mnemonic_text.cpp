// Mnemonics in control texts: the key '&' marks, and the text shown without the marks.
#include "platform/gui/text/mnemonic_text.h"

#include <cctype>
#include <string>

QString DisplayWithoutMnemonic(const CString& text) {
  const std::string& bytes = text.Bytes();
  std::string shown;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '&' && i + 1 < bytes.size()) ++i;  // keep what follows, even '&'
    else if (bytes[i] == '&') continue;
    shown += bytes[i];
  }
  return CString(shown).ToDisplayText();
}

char MnemonicOf(const CString& text) {
  const std::string& bytes = text.Bytes();
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '&') continue;
    if (bytes[i + 1] == '&') {
      ++i;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(bytes[i + 1]);
    return c < 0x80 ? char(std::toupper(c)) : 0;
  }
  return 0;
}

CString AmpersandsDoubled(const CString& text) {
  std::string doubled;
  for (char c : text.Bytes()) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return CString(doubled);
}
