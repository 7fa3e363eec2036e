// Match handling: what happens to an entry whose name matched the typed text.
//
// Rules: the walk and the root scan call HandOverMatch for every match; it counts and asks
// (ConfirmMatch), then acts (ActOnMatch) only on a yes, and does nothing once a stop is
// requested. A directory is counted and asked about but left alone. Outcomes travel only
// as result rows, a failed one with the failed call's reason; nothing here stops a sweep.
#pragma once

#include "engine/sweep.h"
#include "engine/wipe.h"
#include "platform/fs/base/find_data.h"

// Counts the match, shows the count and, with the confirm option on, asks about
// `fullPath`, named in the question in its shown form (platform/utf8/shown_text.h).
// Leaves the decision in m_bProceed and returns it.
bool ConfirmMatch(SweepState& state, SweepHost& host, const char* fullPath);

// Acts on a confirmed match: a directory is left alone; a file is deleted (one row), or,
// under the wipe option, wiped and deleted through `steps`. `entry` comes from a listing
// that is still open (its size is looked up only for a wipe).
void ActOnMatch(SweepState& state, SweepHost& host, WIN32_FIND_DATAA& entry,
                const char* fullPath, const WipeSteps& steps = kFileWipeSteps);

// The hand-over of one match: the host looks for a waiting stop request first; unless a
// stop is then requested, ConfirmMatch, then ActOnMatch while m_bProceed is 1. The answer
// to the question applies to this match even when a stop arrives while it is asked.
void HandOverMatch(SweepState& state, SweepHost& host, WIN32_FIND_DATAA& entry,
                   const char* fullPath);
