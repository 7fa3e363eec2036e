// The one registered giver of descriptors.
#include "platform/fs/base/descriptor_room.h"

namespace {

DescriptorGiver g_giver = nullptr;  // the listings' room's, once registered

}  // namespace

void SetDescriptorGiver(DescriptorGiver giver) { g_giver = giver; }

bool GiveUpOneDescriptor() { return g_giver && g_giver(); }
