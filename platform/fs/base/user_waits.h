// Waits on the user: the moments a question, an About box or a note holds the sweep's
// thread until the user answers. The file layer's readers read ahead of the walk; a copy
// they read before or during such a wait may be older than anything the user did while
// asked, so the cache takes a copy as read only when no wait was in progress when it was
// read and none has begun since (cache/fresh_copies.h). The host brackets each wait:
//
//   engine ── host.AskConfirmation / host.PumpEvents ──┐   the question; a pump that may
//   dialog ── an About box, a note ───────────────────┤   run an About box or a note
//                                                      ▼
//            UserWait wait;  (BeginUserWait ... EndUserWait)
//
// Begin and end may nest. The mark moves at every begin and every end, so a mark read
// before a wait never equals one read after it. Begin and end on the sweep's thread; the
// mark is read by any thread.
#pragma once

#include <cstdint>

// A wait on the user begins / has ended.
void BeginUserWait();
void EndUserWait();

// The waits' mark now: equal to an earlier mark only when no wait began or ended between.
std::uint64_t UserWaitMark();

// True when `mark` was read while no wait was in progress.
bool NoUserWaitAt(std::uint64_t mark);

// Brackets one wait on the user for the life of the object.
class UserWait {
 public:
  UserWait() { BeginUserWait(); }
  ~UserWait() { EndUserWait(); }
  UserWait(const UserWait&) = delete;
  UserWait& operator=(const UserWait&) = delete;
};
