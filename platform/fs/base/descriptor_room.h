// Room for one more descriptor. When an open of the listing thread fails for want of
// descriptors (EMFILE), a holder that can do without its descriptor gives one up: the
// listings can, by reading the rest of their entries into memory. The listings register
// their answer (DirectoryListing::GiveUpOneDescriptor, find/directory_listing.h) when the
// first of them opens; the rooms below them (a change's parent, the wipe's opens, an
// entry's type lookup) ask through here, so no room reaches up to the listings. Listing
// thread only: a read-ahead reader has a descriptor table of its own and never asks.
#pragma once

#include <cerrno>

using DescriptorGiver = bool (*)();  // closes one descriptor; false when none can go

// Makes `giver` the one asked from now on (the listings', as one opens).
void SetDescriptorGiver(DescriptorGiver giver);

// Asks the registered giver to close one descriptor; true when one was closed, false when
// none is left to give up (or nothing is registered).
bool GiveUpOneDescriptor();

// Runs `attempt` (true: done) again while it fails for want of a descriptor (false with
// errno EMFILE) and a holder gives one up; its last result, errno as it left it.
template <class Attempt>
bool AttemptMakingRoom(Attempt attempt) {
  for (;;) {
    errno = 0;
    if (attempt()) return true;
    if (errno != EMFILE) return false;
    if (!GiveUpOneDescriptor()) {
      errno = EMFILE;
      return false;
    }
  }
}
