// The judge of copies taken as read: waits on the user, mounts polled now and then, age.
#include "platform/fs/cache/fresh_copies.h"

#include <time.h>

#include <atomic>

#include "platform/fs/base/user_waits.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/resolve/mount_watch.h"

namespace {

struct PollState {
  std::int64_t lastPollMs = -1;   // when the walk last polled the mount table
  unsigned     takesSincePoll = 0;  // judgments since
  bool         pollNext = false;    // tests: the next judgment polls first
  bool         held = false;        // tests: no judgment polls
};

PollState& Polls() {  // listing thread only
  static PollState polls;
  return polls;
}

std::atomic<std::int64_t> g_ageMs{0};  // tests: the walk's clock runs this far ahead

std::int64_t CoarseMs() {
  struct timespec now;
  if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return -1;
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

ReadMoment ReadMomentNow(std::uint64_t readAhead) {
  ReadMoment moment;
  moment.readAhead = readAhead;
  moment.userWaits = UserWaitMark();  // first: a wait begun after it moves the mark
  moment.mounts = MountGenerationSeen();
  moment.atMs = CoarseMs();
  return moment;
}

Freshness Freshness::Now(std::uint64_t readAhead) {
  Freshness now;
  now.m_readAhead = readAhead;
  PollState& polls = Polls();
  now.m_nowMs = CoarseMs();
  // never per directory: once per batch of takes or per few milliseconds
  const bool due = polls.pollNext || ++polls.takesSincePoll >= kPollBatch ||
                   polls.lastPollMs < 0 || now.m_nowMs - polls.lastPollMs >= kPollEveryMs;
  if (due && (!polls.held || polls.pollNext)) {
    PollMountTable();
    polls.lastPollMs = now.m_nowMs;
    polls.takesSincePoll = 0;
    polls.pollNext = false;
  }
  now.m_mounts = MountGenerationSeen();
  now.m_userWaits = UserWaitMark();
  now.m_nowMs += g_ageMs.load();
  return now;
}

bool Freshness::Admits(const ReadMoment& moment) const {
  if (moment.atMs < 0 || m_nowMs < 0) return false;
  // within the read-ahead that read it: never a copy of an earlier root listing's
  if (moment.readAhead == 0 || moment.readAhead != m_readAhead) return false;
  // no wait on the user in progress when it was read, nor begun since
  if (!NoUserWaitAt(moment.userWaits) || moment.userWaits != m_userWaits) return false;
  // no mount or unmount seen since (README S3 still refuses one made inside the window)
  if (moment.mounts == kNoMountWatch || moment.mounts != m_mounts) return false;
  // young enough
  return m_nowMs - moment.atMs < kFreshForMs;
}

void PollMountsBeforeNextTake() { Polls().pollNext = true; }

void HoldMountPolls(bool held) { Polls().held = held; }

void AgeReaderCopies(std::int64_t ms) { g_ageMs = ms; }
