// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the program by a test (LD_PRELOAD): every process forked
// from it gets a thread that allocates and frees all the time, small blocks
// and blocks large enough for the C library to map on their own, with the
// heap's bytes in use never the same for long. A set's workers are forked, so
// each of them speaks its words beside such a thread, as a worker does beside
// any thread a library starts in it.
//
//   LD_PRELOAD=busy_heap_thread.so Project1 --record FOLDER ...
#include <pthread.h>
#include <stdlib.h>

enum { kHeld = 61 };  // not a multiple of the sizes' cycle: the freed block differs from the new one

static const size_t kSizes[] = {24, 200, 4096, 300000, 72, 65536, 1000};

static void* Churn(void* unused) {
    (void)unused;
    void* volatile held[kHeld] = {0};
    for (unsigned long step = 0;; ++step) {
        const unsigned slot = step % kHeld;
        free(held[slot]);
        char* block = malloc(kSizes[step % (sizeof kSizes / sizeof kSizes[0])]);
        if (block) block[0] = (char)step;  // used, so that it is not left out
        held[slot] = block;
    }
    return NULL;
}

static void StartChurning(void) {
    pthread_t thread;
    if (pthread_create(&thread, NULL, &Churn, NULL) == 0) pthread_detach(thread);
}

__attribute__((constructor)) static void InEveryChild(void) { pthread_atfork(NULL, NULL, &StartChurning); }
