// The file-system services the engine calls, over Linux, in the original platform's terms.
//
// Paths are narrow "X:\dir\name" texts of at most MAX_PATH bytes with the terminator.
// Drive X: maps to its mount path in the active drive table (drive_table.h). Every path is
// resolved from the drive's root without following any symlink and without crossing into
// another mount; a path that cannot be resolved so is treated as not existing.
//
// Index
//   drives      GetLogicalDrives, GetDriveTypeA
//   listings    FindFirstFileA, FindNextFileA, FindClose
//   changes     DeleteFileA, RemoveDirectoryA
//   files       CreateFileA, SetFilePointer, CloseHandle
//   errors      GetLastError, SetLastError, DescribeError
#pragma once

#include <cstddef>
#include <string>

#include "platform/fs/base/find_data.h"
#include "platform/win_types.h"

// Drive types; only DRIVE_FIXED admits a drive to a sweep.
constexpr UINT DRIVE_UNKNOWN     = 0;  // type cannot be told
constexpr UINT DRIVE_NO_ROOT_DIR = 1;  // no such drive, or its root is gone
constexpr UINT DRIVE_REMOVABLE   = 2;  // removable medium (USB stick, card)
constexpr UINT DRIVE_FIXED       = 3;  // local disk
constexpr UINT DRIVE_REMOTE      = 4;  // network file system
constexpr UINT DRIVE_CDROM       = 5;  // optical medium
constexpr UINT DRIVE_RAMDISK     = 6;  // memory file system

// CreateFileA arguments (the only ones the wipe uses).
constexpr DWORD GENERIC_WRITE           = 0x40000000;
constexpr DWORD FILE_SHARE_READ         = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE        = 0x00000002;
constexpr DWORD CREATE_ALWAYS           = 2;
constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;
constexpr DWORD FILE_BEGIN              = 0;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// The handle value that stands for "no handle" (a failed open or listing).
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

// --- drives -------------------------------------------------------------------------------
// Bit i set when drive letter 'A' + i exists in the active drive table (re-read each call).
DWORD GetLogicalDrives();
// The type of the drive whose root text ("C:\") is given; DRIVE_NO_ROOT_DIR when unknown.
// A drive that is not fixed is answered from the table alone: its root is never opened or
// stat'ed. A fixed drive whose root is gone is DRIVE_NO_ROOT_DIR.
UINT GetDriveTypeA(LPCSTR rootPath);

// --- listings -----------------------------------------------------------------------------
// The pattern the walk appends to a directory's path to list every entry of it
// (engine/walk_tree.h), and its length: a directory is walked only when its path and this
// fit in MAX_PATH bytes with the terminator.
inline constexpr char        kEveryEntryPattern[]     = "\\*.*";
inline constexpr std::size_t kEveryEntryPatternLength = sizeof(kEveryEntryPattern) - 1;  // 4

// Rules: a pattern is a directory path followed by "\*.*" (kEveryEntryPattern) or "\*"
// (every entry); any other pattern fails. A successful FindFirstFileA must be paired with exactly one FindClose.
// Entries come in the directory's own order. A drive root lists no "." or ".."; other
// directories list both first. Left out: names holding a backslash, and entries whose full
// path (directory path, "\", name) would not fit in MAX_PATH bytes with the terminator.
// A symlink is listed as a file, whatever it points at.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);  // INVALID_HANDLE_VALUE on failure
BOOL   FindNextFileA(HANDLE listing, WIN32_FIND_DATAA* data);   // FALSE at the end and on failure
BOOL   FindClose(HANDLE listing);

// --- changes ------------------------------------------------------------------------------
// Removes a non-directory entry (a symlink itself, never its target). TRUE when removed;
// FALSE sets the last error.
BOOL DeleteFileA(LPCSTR path);
// Removes an empty directory. TRUE when removed; FALSE sets the last error.
BOOL RemoveDirectoryA(LPCSTR path);

// --- files --------------------------------------------------------------------------------
// Opens a regular file for writing, created if missing and emptied if present. An existing
// file is emptied only when that loses nothing that stays: it is a regular file on its
// directory's own mount, has no other link, and its name can then be deleted (directory
// writable and searchable, no sticky-bit ownership rule or immutable/append-only flag
// against it). Anything else (symlinks, FIFOs, devices, directories, a file mounted over
// the entry, a hard-linked file, a file in a directory that refuses the delete) fails
// without being changed. The file is opened through the very handle that was checked, never
// by its name again, and fails when the name no longer leads to it: a mount placed over the
// name after the check receives nothing.
// Serves the wipe's call only: GENERIC_WRITE with CREATE_ALWAYS (FILE_FLAG_WRITE_THROUGH
// writes through); another disposition, no write access or a template fails.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Moves the position of a handle from CreateFileA (FILE_BEGIN, or 1 current, 2 end); returns
// the new low 32 bits, the high ones in *distanceHigh when given; INVALID_SET_FILE_POINTER on
// failure.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// Releases a handle from CreateFileA.
BOOL CloseHandle(HANDLE file);

// --- errors -------------------------------------------------------------------------------
// Why the calling thread's latest failed change failed: the errno value (EACCES, EPERM,
// EROFS, ...) that DeleteFileA or RemoveDirectoryA met, set when they return FALSE and left
// alone when they succeed; 0 before any failure. Each thread has its own.
DWORD GetLastError();
void  SetLastError(DWORD error);
// The system's words for an error value ("Permission denied"); empty for 0.
std::string DescribeError(DWORD error);
