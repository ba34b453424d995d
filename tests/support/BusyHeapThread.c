// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the program by a test (LD_PRELOAD): every process forked
// from it gets a thread that allocates and frees all the time, small blocks
// and blocks large enough for the C library to map on their own, with the
// heap's bytes in use never the same for long. A set's workers are forked, so
// each of them speaks its words beside such a thread, as a worker does beside
// any thread a library starts in it.
//
// Each process that starts the thread leaves an empty file named by its
// process id in the folder PROJECT1_BUSY_HEAP_MARKS names, if set, so that a
// test can tell the thread ran where it should.
//
//   LD_PRELOAD=busy_heap_thread.so PROJECT1_BUSY_HEAP_MARKS=DIR Project1 --record FOLDER ...
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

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

static void Mark(void) {
    const char* folder = getenv("PROJECT1_BUSY_HEAP_MARKS");
    if (!folder) return;
    char path[4096];
    snprintf(path, sizeof path, "%s/%ld", folder, (long)getpid());
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
}

static void StartChurning(void) {
    pthread_t thread;
    if (pthread_create(&thread, NULL, &Churn, NULL) != 0) return;
    pthread_detach(thread);
    Mark();
}

__attribute__((constructor)) static void InEveryChild(void) { pthread_atfork(NULL, NULL, &StartChurning); }
