// The objects behind HANDLE values, and the registry that tells live handles and their kinds.
//
// Rules: a handle is valid only while registered; looking up a value that was never given
// out, was released already, or is of the other kind yields nullptr instead of a crash.
#pragma once

#include <memory>

#include "platform/win_types.h"

enum class HandleKind {
  Listing,  // from FindFirstFileA, released by FindClose
  File,     // from CreateFileA, released by CloseHandle
};

// The base of every object a HANDLE stands for.
class HandleObject {
 public:
  explicit HandleObject(HandleKind kind) : m_kind(kind) {}
  virtual ~HandleObject() = default;
  HandleObject(const HandleObject&) = delete;
  HandleObject& operator=(const HandleObject&) = delete;
  HandleKind Kind() const { return m_kind; }

 private:
  HandleKind m_kind;  // which services accept this handle
};

// Takes ownership of `object` and returns the handle value that stands for it.
HANDLE RegisterHandle(std::unique_ptr<HandleObject> object);
// The live object of kind `kind` behind `handle`, or nullptr.
HandleObject* LookupHandle(HANDLE handle, HandleKind kind);
// Destroys the live object of kind `kind` behind `handle`; false when there is none.
bool ReleaseHandle(HANDLE handle, HandleKind kind);
