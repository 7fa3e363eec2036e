// The registry of raw resources: byte blocks the executable carries, by id and type.
#include "platform/gui/resources/raw_resource.h"

#include <string>
#include <utility>

#include "platform/gui/resources/resource_registry.h"

namespace {

using RawKey = std::pair<UINT, std::string>;  // id and type

ResourceRegistry<RawKey, RawResourceData>& Blocks() {
  static ResourceRegistry<RawKey, RawResourceData> blocks;
  return blocks;
}

}  // namespace

void RegisterRawResource(UINT id, LPCSTR type, const BYTE* data, std::size_t size) {
  Blocks().Add({id, type ? type : ""}, RawResourceData{data, size}, "raw resource",
               [](const RawKey& k) { return std::to_string(k.first) + " of type " + k.second; });
}

RawResourceData FindRawResource(UINT id, LPCSTR type) {
  const RawResourceData* found = Blocks().Find({id, type ? type : ""});
  return found ? *found : RawResourceData{};
}
