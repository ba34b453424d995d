// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A copy of a loaded library's own writable data (its .data and .bss), put
// back to bring the library to the state it had when the copy was taken.
//
// espeak-ng keeps its synthesiser's state in file-scope and function-scope
// statics (the pitch flutter's place, the wave's phase, the gain control, the
// echo buffer), none of which a new utterance resets, so a word sounds a little
// different after every other word. A set's word must depend on that word
// alone, whatever was spoken before it in the same process; putting those
// statics back before each word does that at the cost of one copy of the
// library's data (some 170 KB, a few microseconds).
//
// What it cannot put back is what the data points to on the heap. That is
// safe only while the library neither frees nor allocates anything between
// two restores, which a ThreadHeapWatch over the thread that calls it tells:
// a caller that sees the heap change must take a new copy elsewhere (a fresh
// process) rather than restore this one again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace SpeechEngine {

class LibraryState {
public:
    // The library that holds `address` (any function of it). Empty when the
    // address is in no loaded library, or the library has no writable data.
    static LibraryState Of(const void* address);

    bool Empty() const { return segments_.empty(); }
    size_t Bytes() const;

    // Copies the data as it is now; Restore puts that copy back.
    void Take();
    void Restore() const;

private:
    struct Segment {
        char* at = nullptr;
        size_t size = 0;
        std::vector<char> copy;
    };
    std::vector<Segment> segments_;
};

// The C library's rand() and random() state, replaced for as long as this
// lives by one seeded with `seed`, then given back: espeak-ng draws its noise
// from rand(), so each utterance starts its noise from the same place, while
// the rest of the program's draws (the recording files' temporary names) go
// on as if nothing had happened.
class ScopedRandomState {
public:
    explicit ScopedRandomState(unsigned seed);
    ~ScopedRandomState();
    ScopedRandomState(const ScopedRandomState&) = delete;
    ScopedRandomState& operator=(const ScopedRandomState&) = delete;

private:
    alignas(8) char state_[128];
    char* previous_ = nullptr;
};

}  // namespace SpeechEngine
