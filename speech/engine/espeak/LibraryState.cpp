// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/LibraryState.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace SpeechEngine {
namespace {

struct Search {
    uintptr_t base = 0;  // the library's load address, as dladdr gives it
    std::vector<std::pair<char*, size_t>> found;
};

uintptr_t PageSize() {
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<uintptr_t>(size) : 4096;
}

// The library's writable segments, less the part the loader makes read-only
// once relocated (RELRO): that holds no state, and writing it would fault.
int CollectWritable(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    if (info->dlpi_addr != search->base) return 0;
    uintptr_t relroEnd = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type == PT_GNU_RELRO) relroEnd = info->dlpi_addr + p.p_vaddr + p.p_memsz;
    }
    const uintptr_t page = PageSize();
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || !(p.p_flags & PF_W)) continue;
        uintptr_t begin = info->dlpi_addr + p.p_vaddr;
        const uintptr_t end = begin + p.p_memsz;
        if (relroEnd > begin && relroEnd <= end) begin = (relroEnd + page - 1) & ~(page - 1);
        if (begin < end) search->found.emplace_back(reinterpret_cast<char*>(begin), end - begin);
    }
    return 1;
}

}  // namespace

LibraryState LibraryState::Of(const void* address) {
    LibraryState state;
    Dl_info info{};
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fbase) return state;
    Search search;
    // dladdr gives the address the library's first segment is mapped at;
    // dl_iterate_phdr names it by its load bias, which is the same for a
    // shared library whose first segment starts at 0.
    search.base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    ::dl_iterate_phdr(&CollectWritable, &search);
    for (const auto& [at, size] : search.found) state.segments_.push_back({at, size, {}});
    return state;
}

size_t LibraryState::Bytes() const {
    size_t bytes = 0;
    for (const Segment& s : segments_) bytes += s.size;
    return bytes;
}

void LibraryState::Take() {
    for (Segment& s : segments_) s.copy.assign(s.at, s.at + s.size);
}

void LibraryState::Restore() const {
    for (const Segment& s : segments_)
        if (s.copy.size() == s.size) std::memcpy(s.at, s.copy.data(), s.size);
}

ScopedRandomState::ScopedRandomState(unsigned seed) {
    previous_ = ::initstate(seed, state_, sizeof state_);
}

ScopedRandomState::~ScopedRandomState() {
    if (previous_) ::setstate(previous_);
}

}  // namespace SpeechEngine
