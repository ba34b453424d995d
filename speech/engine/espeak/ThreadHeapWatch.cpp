// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/ThreadHeapWatch.h"

#include <errno.h>
#include <malloc.h>
#include <stdlib.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_HWADDRESS__)
#define PROJECT1_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(hwaddress_sanitizer)
#define PROJECT1_SANITIZER_ALLOCATOR 1
#endif
#endif
#ifndef PROJECT1_SANITIZER_ALLOCATOR
#define PROJECT1_SANITIZER_ALLOCATOR 0
#endif

namespace {

// The calling thread's count. Initial-exec, so that reaching them from inside
// the allocator never takes a dynamic look-up that could allocate itself.
__attribute__((tls_model("initial-exec"))) thread_local bool counting = false;
__attribute__((tls_model("initial-exec"))) thread_local long long bytesInUse = 0;

void CountAllocated(size_t bytes) {
    if (counting) bytesInUse += static_cast<long long>(bytes);
}

void CountFreed(size_t bytes) {
    if (counting) bytesInUse -= static_cast<long long>(bytes);
}

}  // namespace

#if PROJECT1_SANITIZER_ALLOCATOR

// The sanitizers' allocator interface (declared here: GCC installs no header
// for it). The hooks run on the thread that allocates or frees, the free's
// before the block is given up, so its size can still be asked.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* block);
}

namespace {

void OnAllocated(const volatile void*, size_t bytes) { CountAllocated(bytes); }

void OnFreed(const volatile void* block) {
    if (counting && block) CountFreed(__sanitizer_get_allocated_size(block));
}

// The runtime takes a few hooks only; without ours nothing would be seen.
bool InstallCounting() { return __sanitizer_install_malloc_and_free_hooks(&OnAllocated, &OnFreed) != 0; }

}  // namespace

#else

// The C library's own allocator, under the names it exports for a program
// that puts its own malloc in front of it.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

bool InstallCounting() { return true; }  // the functions below count from the start

void* Counted(void* block) {
    if (counting && block) CountAllocated(malloc_usable_size(block));
    return block;
}

}  // namespace

// Every allocation function the C library has, so that none of them
// allocates on its heap uncounted.
extern "C" {

// The flag is read first, so that a thread not counting goes straight on to
// the C library's function.
void* malloc(size_t size) noexcept { return counting ? Counted(__libc_malloc(size)) : __libc_malloc(size); }

void* calloc(size_t count, size_t size) noexcept {
    return counting ? Counted(__libc_calloc(count, size)) : __libc_calloc(count, size);
}

void free(void* block) noexcept {
    if (counting && block) CountFreed(malloc_usable_size(block));
    __libc_free(block);
}

void* realloc(void* block, size_t size) noexcept {
    if (!counting) return __libc_realloc(block, size);
    const size_t before = block ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    // A size of 0 frees the block and gives null; a failure keeps it as it was.
    if (moved || (block && size == 0)) {
        CountFreed(before);
        Counted(moved);
    }
    return moved;
}

void* memalign(size_t alignment, size_t size) noexcept { return Counted(__libc_memalign(alignment, size)); }

void* aligned_alloc(size_t alignment, size_t size) noexcept { return Counted(__libc_memalign(alignment, size)); }

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    // The C library's own checks: a power of two, a multiple of a pointer.
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* aligned = Counted(__libc_memalign(alignment, size));
    if (!aligned) return ENOMEM;
    *block = aligned;
    return 0;
}

void* valloc(size_t size) noexcept { return Counted(__libc_valloc(size)); }

void* pvalloc(size_t size) noexcept { return Counted(__libc_pvalloc(size)); }

}  // extern "C"

#endif

namespace {

// Called through a pointer the compiler cannot see through, so that the
// block taken and given back below is not left out.
void* (*volatile allocate)(size_t) = &malloc;

// Whether this thread's blocks are counted: one taken and given back, once.
// Not where something else stands in front of the allocator too (a memory
// checker that replaces malloc in the program as well as the C library).
bool Counting() {
    static const bool counted = [] {
        if (!InstallCounting()) return false;
        const bool outer = counting;
        counting = true;
        const long long before = bytesInUse;
        void* probe = allocate(64);
        const bool seen = bytesInUse != before;
        free(probe);
        counting = outer;
        return seen;
    }();
    return counted;
}

}  // namespace

namespace SpeechEngine {

ThreadHeapWatch::ThreadHeapWatch() : wasCounting_(counting) {
    Counting();
    counting = true;
    bytesAtStart_ = bytesInUse;
}

ThreadHeapWatch::~ThreadHeapWatch() { counting = wasCounting_; }

// Where nothing is counted nothing can be told, so a change is assumed.
bool ThreadHeapWatch::Changed() const { return !Counting() || bytesInUse != bytesAtStart_; }

}  // namespace SpeechEngine
