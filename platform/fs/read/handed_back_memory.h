// The memory of listing copies, which the read-ahead's readers make and the walk lets go.
//
//   reader thread (marked)        walk (any other thread)          reader, between reads
//   ──────────────────────        ───────────────────────          ─────────────────────
//   AllocateCopyMemory: a block   FreeCopyMemory of a reader's     FreeHandedBackMemory:
//     that says a reader made it    block: handed back (one CAS),    frees every block
//                                   not freed here                   handed back
//
// Why: a block freed by another thread than the one that made it costs that thread the
// allocator's lock of the maker's arena, while the maker allocates there too. The walk,
// which must decide in order, is the sweep's serial limit: it hands such blocks back and
// the readers, who run beside it, free them. Blocks made by any other thread, and every
// block a reader lets go, are freed at once. What is handed back stays bounded: past
// kMostHandedBack bytes the thread handing back frees them all itself (also what happens
// once no reader runs). Safe from any thread.
#pragma once

#include <cstddef>

// Marks the calling thread as a reader for the rest of its life.
void MarkThreadAsReader();
// A block of `bytes` (aligned as operator new's); throws std::bad_alloc when memory is short.
void* AllocateCopyMemory(std::size_t bytes);
// Lets `block` (from AllocateCopyMemory, or nullptr) go.
void FreeCopyMemory(void* block);
// Frees every block handed back so far.
void FreeHandedBackMemory();
// Bytes handed back and not yet freed (headers included).
std::size_t HandedBackBytes();

constexpr std::size_t kMostHandedBack = 256 * 1024;  // bytes handed back and not yet freed
