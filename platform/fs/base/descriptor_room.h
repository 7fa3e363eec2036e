// Room for one more descriptor. When an open of the listing thread fails for want of
// descriptors (EMFILE), a holder that can do without its descriptor gives one up: the
// listings can, by reading the rest of their entries into memory. The listings' room
// registers the call that does it; the rooms below it (a change's parent directory) ask
// through here, so no room reaches up to the listings. Listing thread only.
#pragma once

using DescriptorGiver = bool (*)();  // closes one descriptor; false when none can go

// Makes `giver` the one asked from now on (the listings' room, at start-up).
void SetDescriptorGiver(DescriptorGiver giver);

// Asks the registered giver for one descriptor; true when one was closed, false when none
// is left to give up (or nothing is registered).
bool GiveUpOneDescriptor();
