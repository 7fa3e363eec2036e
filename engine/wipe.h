// The wipe of one matched file: open create-always, an overwrite pass, close, delete.
//
//   open ─ size 0 ────────────────────────────────┐
//     └─ probe WriteChunk(1) ─ rewind ─ chunks ───┴─ close ─ delete ─ one row
//   (a failed open: nothing more, no row; a failed write: close, no delete, no row)
//
// The pass hands the write step the listed size less one byte, in counts of at most
// 65,536, added up in 64 bits.
#pragma once

#include <cstdint>

#include "engine/sweep.h"
#include "platform/win_types.h"

// Largest count one call of the write step is ever given.
inline constexpr DWORD kWipeChunk = 65536;

// The file steps of a wipe, as plain function pointers so tests can record them in order.
struct WipeSteps {
  HANDLE (*open)(LPCSTR path);            // create-always for writing; INVALID_HANDLE_VALUE
  bool   (*write)(HANDLE file, DWORD count);  // one write step of at most kWipeChunk bytes
  void   (*rewind)(HANDLE file);          // position back to the start, result ignored
  void   (*close)(HANDLE file);           // release the open file, result ignored
  bool   (*remove)(LPCSTR path);          // delete the file; true when deleted, else the
                                          // reason in the last error (file_services.h)
};

// The steps over the file services: CreateFileA, WriteChunk, SetFilePointer, CloseHandle
// and DeleteFileA.
extern const WipeSteps kFileWipeSteps;

// The write step: writes nothing and does not move the position; always true.
bool WriteChunk(HANDLE file, DWORD count);

// Wipes and deletes `fullPath`, whose listed size is `size`. Adds one row when it reaches
// the delete and none when it stops before. True when the file was deleted.
bool WipeAndDelete(SweepHost& host, const char* fullPath, std::uint64_t size,
                   const WipeSteps& steps = kFileWipeSteps);
