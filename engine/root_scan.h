// The root scan of one drive: its root listing in one pass, pumping events between entries.
#pragma once

#include "engine/sweep.h"

// Scans the drive whose root text ("C:\") is given. Root files are shown by their bare
// name and compared; root directories are walked (never shown, compared or removed) until
// the walk ends or a stop is requested.
// Events are pumped after each entry but the first, and a cancel seen right after a pump
// stops the scan before that entry is handled. Returns true when the drive is fixed and
// the scan was not stopped by a cancel (an unlistable root counts as empty: true).
bool ScanDrive(SweepState& state, SweepHost& host, const char* rootText);
