// The string table: texts the executable carries, registered and looked up by id.
#include "platform/gui/resources/string_table.h"

#include <string>

#include "platform/gui/resources/resource_registry.h"

namespace {

ResourceRegistry<UINT, LPCSTR>& Strings() {
  static ResourceRegistry<UINT, LPCSTR> strings;
  return strings;
}

}  // namespace

void RegisterStringResource(UINT id, LPCSTR text) {
  Strings().Add(id, text ? text : "", "string", [](UINT k) { return std::to_string(k); });
}

LPCSTR FindStringResource(UINT id) {
  const LPCSTR* text = Strings().Find(id);
  return text ? *text : nullptr;
}
