// The registry of dialog templates, looked up by template id.
#include "platform/gui/dialog/dialog_template.h"

#include <string>

#include "platform/gui/resources/resource_registry.h"

namespace {

ResourceRegistry<UINT, const DialogTemplate*>& Templates() {
  static ResourceRegistry<UINT, const DialogTemplate*> templates;
  return templates;
}

}  // namespace

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialog) {
  Templates().Add(id, &dialog, "dialog template", [](UINT k) { return std::to_string(k); });
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  const DialogTemplate* const* found = Templates().Find(id);
  return found ? *found : nullptr;
}
