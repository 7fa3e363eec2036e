// CString: the framework's narrow string of bytes in the system code page.
#include "platform/gui/text/cstring.h"

#include <QString>

#include "platform/gui/resources/string_table.h"

CString::CString(LPCSTR text) : m_bytes(text ? text : "") {}

// Copies by count, so zero bytes inside are kept and text must have length readable bytes.
CString::CString(LPCSTR text, int length)
    : m_bytes(text && length > 0 ? std::string(text, size_t(length)) : std::string()) {}

// A negative repeat is clamped before the cast, which would otherwise turn -1 into an enormous
// count.
CString::CString(char ch, int repeat) : m_bytes(size_t(repeat > 0 ? repeat : 0), ch) {}

CString& CString::operator=(LPCSTR text) {
  m_bytes = text ? text : "";
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_bytes += other.m_bytes;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  if (text) m_bytes += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_bytes += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_bytes + b.m_bytes); }

CString operator+(const CString& a, LPCSTR b) { return CString(a.m_bytes + (b ? b : "")); }

CString operator+(LPCSTR a, const CString& b) { return CString((a ? a : "") + b.m_bytes); }

// A null b compares as the empty string.
bool operator==(const CString& a, LPCSTR b) { return a.m_bytes == (b ? b : ""); }

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  // The count is in bytes, and substr stops at the end: Left(10) of 3 bytes gives all 3.
  return CString(m_bytes.substr(0, size_t(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  // Without this, the subtraction below would wrap when count exceeds the size.
  if (size_t(count) >= m_bytes.size()) return *this;
  return CString(m_bytes.substr(m_bytes.size() - size_t(count)));
}

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  m_bytes = text ? text : "";
  // An empty registered text also returns FALSE, and either way the old contents are gone.
  return text != nullptr && *text != '\0';
}

QString CString::ToDisplayText() const {
  // Passing the size keeps zero bytes inside the text from ending it early.
  return QString::fromUtf8(m_bytes.data(), qsizetype(m_bytes.size()));
}

CString CString::FromDisplayText(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return CString(std::string(utf8.constData(), size_t(utf8.size())));
}
