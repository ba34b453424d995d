// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// espeak-ng is opened on the first call into it (LazyLibrary.h), so the
// address of one of its functions as the program names it is the
// forwarder's, in the program's own file. This is the address of one inside
// espeak-ng itself, for whoever must find the library in memory; the library
// is opened first if it is not yet, and raises as LazyLibrary does.
#pragma once

namespace platform::lazy {

const void* EspeakOwnFunction();

}  // namespace platform::lazy
