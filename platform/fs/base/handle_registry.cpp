// The registry of live HANDLE values and the objects behind them.
#include "platform/fs/base/handle_registry.h"

#include <vector>

namespace {

// Every live handle, owning its object. Few are live at once (a walk holds one listing per
// level and the odd file), and the one asked for is nearly always the newest: a vector
// searched from its end beats a hash map, which allocates a node for every handle.
using Registry = std::vector<std::unique_ptr<HandleObject>>;

Registry& Handles() {
  static Registry registry;
  return registry;
}

Registry::iterator Find(HANDLE handle) {
  Registry& handles = Handles();
  for (auto it = handles.end(); it != handles.begin();)
    if ((--it)->get() == handle) return it;
  return handles.end();
}

}  // namespace

HANDLE RegisterHandle(std::unique_ptr<HandleObject> object) {
  HANDLE handle = object.get();
  Handles().push_back(std::move(object));
  return handle;
}

HandleObject* LookupHandle(HANDLE handle, HandleKind kind) {
  const auto it = Find(handle);
  return it != Handles().end() && (*it)->Kind() == kind ? it->get() : nullptr;
}

bool ReleaseHandle(HANDLE handle, HandleKind kind) {
  const auto it = Find(handle);
  if (it == Handles().end() || (*it)->Kind() != kind) return false;
  // the object is destroyed off the registry: its destructor may register or release others
  std::unique_ptr<HandleObject> object = std::move(*it);
  Handles().erase(it);
  object.reset();
  return true;
}
