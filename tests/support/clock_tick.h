// Waiting for the coarse clock, which file systems stamp changes with, to move on.
#pragma once

// Returns once the coarse real-time clock reads later than it did at the call, so that a
// change made next is stamped later than anything stamped before the call.
void WaitForClockTick();
