// The registry of live HANDLE values and the objects behind them.
#include "platform/fs/handle_registry.h"

#include <unordered_map>

namespace {

using Registry = std::unordered_map<HANDLE, std::unique_ptr<HandleObject>>;

Registry& Handles() {
  static Registry registry;  // every live handle, owning its object
  return registry;
}

}  // namespace

HANDLE RegisterHandle(std::unique_ptr<HandleObject> object) {
  HANDLE handle = object.get();
  Handles().emplace(handle, std::move(object));
  return handle;
}

HandleObject* LookupHandle(HANDLE handle, HandleKind kind) {
  const auto it = Handles().find(handle);
  return it != Handles().end() && it->second->Kind() == kind ? it->second.get() : nullptr;
}

bool ReleaseHandle(HANDLE handle, HandleKind kind) {
  const auto it = Handles().find(handle);
  if (it == Handles().end() || it->second->Kind() != kind) return false;
  Handles().erase(it);
  return true;
}
