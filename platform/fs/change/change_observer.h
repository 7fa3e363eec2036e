// The change observer: a test's view of every change the file layer is about to make.
//
// Rules of use:
//   - ObserveChanges(fn) (change/testing.h) installs fn; an empty function removes it.
//     The product installs none. fn runs on the calling thread right before the change,
//     with its kind and the drive path asked for, whether or not the change then
//     succeeds; it may do anything but call the file layer's changes itself.
//   - Only the calls that change something report: DeleteFileA, RemoveDirectoryA and the
//     create-always open of CreateFileA (which empties a file).
#pragma once

#include "platform/win_types.h"

// What kind of change is about to happen.
enum class FileChange {
  kDelete,           // DeleteFileA
  kRemoveDirectory,  // RemoveDirectoryA
  kCreateAlways,     // CreateFileA with CREATE_ALWAYS
};

void ReportChange(FileChange change, LPCSTR path);     // the file layer's own call

// Between CreateFileA's checks of an existing file it is to empty and its open of that
// file, for the hook a test installs (change/testing.h); the product installs none.
void ReportEmptyChecked(LPCSTR path);                  // the file layer's own call
