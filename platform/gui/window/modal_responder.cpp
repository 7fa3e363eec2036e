// The modal responder hook: answers boxes, dialogs and popup menus in place of a user.
#include "platform/gui/window/modal_responder.h"

#include <utility>

namespace {

ModalResponder& Current() {
  static ModalResponder responder;
  return responder;
}

}  // namespace

void SetModalResponder(ModalResponder responder) { Current() = std::move(responder); }

bool HasModalResponder() { return static_cast<bool>(Current()); }

int CallModalResponder(const ModalRequest& request) {
  ModalResponder responder = Current();  // a copy: the responder may replace itself
  return responder ? responder(request) : 0;
}
