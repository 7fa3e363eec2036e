// CString: the framework's narrow string of bytes in the system code page.
#include "platform/gui/text/cstring.h"

#include <QString>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gui/resources/string_table.h"

CString::CString(LPCSTR text) : m_bytes(text ? text : "") {}

CString::CString(LPCSTR text, int length)
    : m_bytes(text && length > 0 ? std::string(text, size_t(length)) : std::string()) {}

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

bool operator==(const CString& a, LPCSTR b) { return a.m_bytes == (b ? b : ""); }

int CString::Compare(LPCSTR other) const { return std::strcmp(m_bytes.c_str(), other ? other : ""); }

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(m_bytes.substr(0, size_t(count)));
}

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (size_t(first) >= m_bytes.size()) return CString();
  if (count < 0) return CString(m_bytes.substr(size_t(first)));
  return CString(m_bytes.substr(size_t(first), size_t(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  if (size_t(count) >= m_bytes.size()) return *this;
  return CString(m_bytes.substr(m_bytes.size() - size_t(count)));
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  size_t at = m_bytes.find(ch, size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

int CString::Find(LPCSTR sub, int start) const {
  if (start < 0) start = 0;
  size_t at = m_bytes.find(sub ? sub : "", size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

LPSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_bytes.resize(size_t(minLength));
  return m_bytes.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = int(std::strlen(m_bytes.c_str()));
  m_bytes.resize(size_t(newLength));
}

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> out(size_t(needed > 0 ? needed : 0) + 1);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  m_bytes.assign(out.data(), size_t(needed > 0 ? needed : 0));
}

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  m_bytes = text ? text : "";
  return text != nullptr && *text != '\0';
}

QString CString::ToDisplayText() const {
  return QString::fromUtf8(m_bytes.data(), qsizetype(m_bytes.size()));
}

CString CString::FromDisplayText(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return CString(std::string(utf8.constData(), size_t(utf8.size())));
}
