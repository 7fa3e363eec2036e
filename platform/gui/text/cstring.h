// CString: the framework's narrow text string, bytes in the system code page (UTF-8).
//
// Rules of use:
//   - A CString holds bytes, never characters: lengths, indexes and comparisons are in
//     bytes and exact. Bytes that are not UTF-8 are kept as they are.
//   - Text becomes Qt text only where it is shown (ToDisplayText): ill-formed bytes are
//     shown as U+FFFD there, and the CString itself is never changed by being shown.
//
// The room platform/gui/text/ (this is its main header). Text as the layer's windows
// hold it: CString, mnemonics in captions, line breaking anywhere, and the clipboard's
// text. It links resources; platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include <string>

#include "platform/win_types.h"

class QString;

class CString {
 public:
  CString() = default;
  CString(LPCSTR text);                 // NOLINT: copies up to the zero; null is empty
  CString(LPCSTR text, int length);     // copies length bytes (zeros included)
  CString(char ch, int repeat = 1);     // ch repeated
  explicit CString(std::string bytes) : m_bytes(std::move(bytes)) {}

  // size and access
  int GetLength() const { return int(m_bytes.size()); }      // bytes, without the zero
  BOOL IsEmpty() const { return m_bytes.empty(); }
  void Empty() { m_bytes.clear(); }
  operator LPCSTR() const { return m_bytes.c_str(); }        // NOLINT: zero-terminated
  const std::string& Bytes() const { return m_bytes; }       // the bytes themselves

  // assignment and joining
  CString& operator=(LPCSTR text);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCSTR b);
  friend CString operator+(LPCSTR a, const CString& b);

  // comparison: exact bytes
  friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }
  friend bool operator==(const CString& a, LPCSTR b);
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }

  // pieces: counts clamp to the string
  CString Left(int count) const;
  CString Right(int count) const;

  // resources
  BOOL LoadString(UINT id);              // the string-table entry; FALSE, empty if none

  // display boundary
  QString ToDisplayText() const;         // Qt text; ill-formed bytes shown as U+FFFD
  static CString FromDisplayText(const QString& text);  // UTF-8 bytes of Qt text

 private:
  std::string m_bytes;  // the text, without a terminator of its own
};
