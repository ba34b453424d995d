// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calling thread allocates and frees on the heap while a watch is
// on: how a word spoken afresh tells that espeak-ng's heap changed under it
// (LibraryState.h), so that its state can no longer be put back.
//
// Only the thread that made the watch is counted. The process's other
// threads go on allocating and freeing meanwhile, and none of that is
// espeak-ng's: a set's worker has espeak-ng's own thread, which espeak-ng
// starts as it is initialised and which only waits in synchronous mode, but
// under AddressSanitizer its start-up allocates, late when the machine is
// busy, while the first words are spoken; a program may add threads of its
// own. A process-wide figure (the sanitizer's bytes in use, or the C
// library's mallinfo2) took any of that for a change of espeak-ng's heap, and
// the worker retired; mallinfo2 also missed small blocks the calling thread
// took from, or gave back to, its own cache, which the C library counts as in
// use either way.
//
// Counted: every allocation and free the thread makes, the C library's own
// on its behalf (a file opened, a string copied) included, by the size the
// allocator gives the block. Under AddressSanitizer through its allocator's
// hooks; otherwise the program provides malloc, free and their kin, which
// hand over to the C library's own and count (the C library supports
// replacing them so). Where nothing is counted (a memory checker that
// replaces malloc in the program as well), every watch reports a change:
// each word then retires its process, slowly but safely.
#pragma once

#include <cstddef>

namespace SpeechEngine {

class ThreadHeapWatch {
public:
    ThreadHeapWatch();  // starts counting on the calling thread
    ~ThreadHeapWatch();
    ThreadHeapWatch(const ThreadHeapWatch&) = delete;
    ThreadHeapWatch& operator=(const ThreadHeapWatch&) = delete;

    // True when the bytes this thread allocated since the watch began differ
    // from those it freed: a block was kept, or one from before was freed.
    // Asked on the thread that made the watch.
    bool Changed() const;

private:
    bool wasCounting_ = false;  // a watch around this one
    long long bytesAtStart_ = 0;
};

}  // namespace SpeechEngine
