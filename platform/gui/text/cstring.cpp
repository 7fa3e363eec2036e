// CString: the framework's narrow string of bytes in the system code page.
#include "platform/gui/text/cstring.h"

#include <QString>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gui/resources/string_table.h"

CString::CString(LPCSTR text) : bytes_(text ? text : "") {}

CString::CString(LPCSTR text, int length)
    : bytes_(text && length > 0 ? std::string(text, size_t(length)) : std::string()) {}

CString::CString(char ch, int repeat) : bytes_(size_t(repeat > 0 ? repeat : 0), ch) {}

CString& CString::operator=(LPCSTR text) {
  bytes_ = text ? text : "";
  return *this;
}

CString& CString::operator+=(const CString& other) {
  bytes_ += other.bytes_;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  if (text) bytes_ += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  bytes_ += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.bytes_ + b.bytes_); }

CString operator+(const CString& a, LPCSTR b) { return CString(a.bytes_ + (b ? b : "")); }

CString operator+(LPCSTR a, const CString& b) { return CString((a ? a : "") + b.bytes_); }

bool operator==(const CString& a, LPCSTR b) { return a.bytes_ == (b ? b : ""); }

int CString::Compare(LPCSTR other) const { return std::strcmp(bytes_.c_str(), other ? other : ""); }

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(bytes_.substr(0, size_t(count)));
}

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (size_t(first) >= bytes_.size()) return CString();
  if (count < 0) return CString(bytes_.substr(size_t(first)));
  return CString(bytes_.substr(size_t(first), size_t(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  if (size_t(count) >= bytes_.size()) return *this;
  return CString(bytes_.substr(bytes_.size() - size_t(count)));
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  size_t at = bytes_.find(ch, size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

int CString::Find(LPCSTR sub, int start) const {
  if (start < 0) start = 0;
  size_t at = bytes_.find(sub ? sub : "", size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

LPSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) bytes_.resize(size_t(minLength));
  return bytes_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = int(std::strlen(bytes_.c_str()));
  bytes_.resize(size_t(newLength));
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
  bytes_.assign(out.data(), size_t(needed > 0 ? needed : 0));
}

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  bytes_ = text ? text : "";
  return text != nullptr && *text != '\0';
}

QString CString::ToDisplayText() const {
  return QString::fromUtf8(bytes_.data(), qsizetype(bytes_.size()));
}

CString CString::FromDisplayText(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return CString(std::string(utf8.constData(), size_t(utf8.size())));
}
