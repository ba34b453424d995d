// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lazy/LazyLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

#include "platform/Exceptions.h"
#include "platform/Translations.h"

namespace platform::lazy {

namespace {

std::string LoaderReason() {
    const char* reason = ::dlerror();
    return reason ? reason : "";
}

// The file the loader found for an opened library: the one to name when it
// lacks a function (its soname may be any file on the search path).
std::string OpenedFile(void* handle, const char* soname) {
    link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name) return map->l_name;
    return soname;
}

// The package to reinstall when `soname` cannot be opened for `reason`: the
// package of the library the reason begins with, when that is another of
// ours that this one needs ("/usr/lib/.../libpulse.so.0: file too short"),
// else the library's own.
const char* PackageToReinstall(const char* soname, const char* package, const std::string& reason) {
    const std::string file = reason.substr(0, reason.find(": "));
    const std::string name = file.substr(file.rfind('/') + 1);
    for (const LibraryFile& other : kLazyLibraryFiles)
        if (name == other.soname && name != soname) return other.package;
    return package;
}

}  // namespace

void* LazyLibrary::Handle() {
    if (void* handle = handle_.load(std::memory_order_acquire)) return handle;
    std::lock_guard lock(opening_);
    if (void* handle = handle_.load(std::memory_order_relaxed)) return handle;
    void* handle = Open();
    handle_.store(handle, std::memory_order_release);
    return handle;
}

// Opens the library and finds every function it is asked for; a library
// short of one is closed again (none of its functions has run, and the next
// call reads the file afresh).
void* LazyLibrary::Open() {
    // Its symbols stay its own (RTLD_LOCAL): every one is looked up here.
    void* handle = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const std::string reason = LoaderReason();
        throw Exception(Fill(Tr("Libraries", "The library %1 cannot be opened: %2. Reinstall the package %3."),
                             {soname_, reason, PackageToReinstall(soname_, package_, reason)}));
    }
    for (const char* name : functions_) {
        ::dlerror();
        if (!::dlsym(handle, name)) ThrowMissing(handle, name);
    }
    return handle;
}

void LazyLibrary::ThrowMissing(void* handle, const char* name) {
    const std::string reason = LoaderReason();  // before dlinfo, which clears it
    const std::string file = OpenedFile(handle, soname_);
    if (handle_.load(std::memory_order_acquire) != handle) ::dlclose(handle);
    throw Exception(Fill(Tr("Libraries", "The library %1 has no function %2: %3. Reinstall the package %4."),
                         {file, name, reason, package_}));
}

void* LazyLibrary::Function(const char* name) {
    void* handle = Handle();
    ::dlerror();  // a function's address is never null, but dlerror tells a failure apart
    void* function = ::dlsym(handle, name);
    if (!function) ThrowMissing(handle, name);
    return function;
}

}  // namespace platform::lazy
