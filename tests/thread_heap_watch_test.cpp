// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The watch over a thread's heap (speech/engine/espeak/ThreadHeapWatch): every
// block the watched thread keeps or frees from before is seen, through every
// allocation function and the C library's own allocations too, small blocks
// the thread's cache hands out and takes back included; a block taken and
// given back is not a change; and nothing another thread does, however busy,
// is taken for the watched thread's.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <cstdio>
#include <new>
#include <thread>

#include "speech/engine/espeak/ThreadHeapWatch.h"

namespace {

using SpeechEngine::ThreadHeapWatch;

// Called through pointers the compiler cannot see through, so that it does
// not leave out a block taken and given back.
void* (*volatile Malloc)(size_t) = &malloc;
void* (*volatile Calloc)(size_t, size_t) = &calloc;
void* (*volatile Realloc)(void*, size_t) = &realloc;
void (*volatile Free)(void*) = &free;
char* (*volatile StrDup)(const char*) = &strdup;
int (*volatile PosixMemalign)(void**, size_t, size_t) = &posix_memalign;
void* (*volatile AlignedAlloc)(size_t, size_t) = &aligned_alloc;

// What a case keeps, given back after the watch has been asked.
void* kept[4];

void Keep(void* block) {
    for (void*& slot : kept)
        if (!slot) {
            slot = block;
            return;
        }
    Free(block);
}

void GiveBackKept() {
    for (void*& slot : kept) Free(slot), slot = nullptr;
}

// A block taken before the watch, for the cases that free or grow it.
void* before = nullptr;

struct Case {
    const char* name;
    void (*action)();
    bool changed;
};

const Case kCases[] = {
    {"nothing", [] {}, false},
    {"a small block kept", [] { Keep(Malloc(24)); }, true},
    {"a small block taken and given back", [] { Free(Malloc(24)); }, false},
    {"a small block from before freed", [] { Free(before), before = nullptr; }, true},
    {"a large block kept", [] { Keep(Malloc(1 << 20)); }, true},
    {"a large block taken and given back", [] { Free(Malloc(1 << 20)); }, false},
    {"zeroed blocks kept", [] { Keep(Calloc(10, 100)); }, true},
    {"a block from before grown", [] { before = Realloc(before, 4000); }, true},
    {"a block taken, grown and given back", [] { Free(Realloc(Malloc(10), 5000)); }, false},
    {"a block resized to nothing", [] { Realloc(Malloc(40), 0); }, false},
    {"a copy the C library made, kept", [] { Keep(StrDup("понножхор")); }, true},
    {"an aligned block kept",
     [] {
         void* aligned = nullptr;
         if (PosixMemalign(&aligned, 64, 100) == 0) Keep(aligned);
     },
     true},
    {"an aligned block of C11 kept", [] { Keep(AlignedAlloc(256, 512)); }, true},
    {"an object made and deleted", [] { delete[] new (std::nothrow) int[100]; }, false},
    {"a file opened, read and closed",
     [] {
         if (FILE* file = std::fopen("/proc/self/stat", "r")) {
             char line[64];
             (void)!std::fgets(line, sizeof line, file);
             std::fclose(file);
         }
     },
     false},
};

// Another thread allocating all the time while it is told to.
class BusyThread {
public:
    BusyThread() : thread_([this] { Run(); }) {}
    ~BusyThread() {
        stop_ = true;
        thread_.join();
    }
    // Waits until the thread has taken this many more blocks.
    void Allocate(long blocks) {
        const long until = taken_.load() + blocks;
        busy_ = true;
        while (taken_.load() < until) std::this_thread::yield();
        busy_ = false;
    }

private:
    void Run() {
        void* held[13] = {};
        for (unsigned step = 0; !stop_; ++step) {
            if (!busy_) {
                std::this_thread::yield();
                continue;
            }
            Free(held[step % 13]);
            held[step % 13] = Malloc(step % 2 ? 48 : 200000);  // never the same bytes in use for long
            ++taken_;
        }
        for (void* block : held) Free(block);
    }

    std::atomic<bool> stop_{false}, busy_{false};
    std::atomic<long> taken_{0};
    std::thread thread_;
};

bool ChangedBy(void (*action)()) {
    bool changed = false;
    {
        ThreadHeapWatch watch;
        action();
        changed = watch.Changed();
    }
    GiveBackKept();
    return changed;
}

TEST(ThreadHeapWatch, SeesWhatTheThreadKeepsOrFrees) {
    for (const Case& c : kCases) {
        // A block of the size the cases take, freed first, so that the small
        // ones come from the thread's cache.
        Free(Malloc(24));
        before = Malloc(24);
        EXPECT_EQ(ChangedBy(c.action), c.changed) << c.name;
        Free(before);
    }
}

TEST(ThreadHeapWatch, AnotherThreadsBlocksAreNotTheWatchedThreads) {
    BusyThread other;
    {
        ThreadHeapWatch watch;
        other.Allocate(2000);
        EXPECT_FALSE(watch.Changed()) << "the other thread's blocks were counted";
    }
    for (const Case& c : kCases) {
        before = Malloc(24);
        bool changed = false;
        {
            ThreadHeapWatch watch;
            other.Allocate(100);
            c.action();
            other.Allocate(100);
            changed = watch.Changed();
        }
        GiveBackKept();
        EXPECT_EQ(changed, c.changed) << c.name << ", beside a busy thread";
        Free(before);
    }
}

TEST(ThreadHeapWatch, AWatchInsideAnotherLeavesItCounting) {
    ThreadHeapWatch outer;
    {
        ThreadHeapWatch inner;
        EXPECT_FALSE(inner.Changed());
    }
    Keep(Malloc(24));
    EXPECT_TRUE(outer.Changed()) << "the outer watch stopped counting when the inner one ended";
    GiveBackKept();
}

}  // namespace
