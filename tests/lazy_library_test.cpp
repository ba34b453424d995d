// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A library opened on first use (platform/lazy/LazyLibrary): a file that is
// no library, or lacks one of the functions forwarded to it, raises an error
// on the first call naming the file, the loader's reason and the package,
// and the same process opens it once the file is put right, with no restart;
// many threads asking at once get one library and one function.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/lazy/LazyLibrary.h"
#include "tests/support/TempDir.h"

namespace {

// A real library of the system, which the test process has not loaded.
constexpr const char* kRealLibrary = "/usr/lib/x86_64-linux-gnu/libsoxr.so.0";
constexpr const char* kRealFunction = "soxr_oneshot";
constexpr const char* kRealFunctions[] = {"soxr_oneshot", "soxr_io_spec"};
// Functions a program might forward to it, one of which it lacks.
constexpr const char* kOneMissing[] = {"soxr_oneshot", "soxr_no_such_function", "soxr_io_spec"};

std::string ErrorOf(platform::lazy::LazyLibrary& library, const char* name) {
    try {
        library.Function(name);
    } catch (const platform::Exception& e) {
        return e.what();
    }
    return "";
}

TEST(LazyLibrary, ABrokenFileIsNamedWithTheReasonAndThePackageThenOpenedOnceItIsRepaired) {
    if (!std::filesystem::exists(kRealLibrary)) GTEST_SKIP() << kRealLibrary << " is not installed";
    testsupport::TempDir dir;
    const std::string path = (dir.Path() / "libexample.so.3").string();
    std::ofstream(path) << "not a library\n";
    platform::lazy::LazyLibrary library({path.c_str(), "libexample3"}, kRealFunctions);

    const std::string broken = ErrorOf(library, kRealFunction);
    EXPECT_NE(broken.find("The library " + path + " cannot be opened: " + path + ": "), std::string::npos) << broken;
    EXPECT_NE(broken.find("Reinstall the package libexample3."), std::string::npos) << broken;
    EXPECT_EQ(ErrorOf(library, kRealFunction), broken) << "the second call tries again, and fails the same way";

    std::filesystem::copy_file(kRealLibrary, path, std::filesystem::copy_options::overwrite_existing);
    void* function = library.Function(kRealFunction);
    ASSERT_NE(function, nullptr);
    Dl_info info{};
    ASSERT_NE(::dladdr(function, &info), 0);
    EXPECT_EQ(std::string(info.dli_fname), path) << "the function is the repaired file's own";
    EXPECT_EQ(library.Function(kRealFunction), function);
}

// A library short of one of the functions forwarded to it fails on the first
// call into it, whichever function that is, before any of its code has run;
// it is not kept open, so the next call reads the file afresh.
TEST(LazyLibrary, AFunctionMissingFailsTheFirstCallNamingItTheFileAndThePackage) {
    if (!std::filesystem::exists(kRealLibrary)) GTEST_SKIP() << kRealLibrary << " is not installed";
    testsupport::TempDir dir;
    const std::string path = (dir.Path() / "libshort.so.1").string();
    std::filesystem::copy_file(kRealLibrary, path);
    platform::lazy::LazyLibrary library({path.c_str(), "libshort1"}, kOneMissing);
    const std::string missing = ErrorOf(library, kRealFunction);
    EXPECT_NE(missing.find("The library " + path + " has no function soxr_no_such_function: "), std::string::npos)
        << missing;
    EXPECT_NE(missing.find("undefined symbol"), std::string::npos) << "the loader's reason: " << missing;
    EXPECT_NE(missing.find("Reinstall the package libshort1."), std::string::npos) << missing;
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the short library was kept open";
    EXPECT_EQ(ErrorOf(library, "soxr_io_spec"), missing) << "the next call tries again, and fails the same way";
}

TEST(LazyLibrary, ThreadsAskingAtOnceGetOneFunction) {
    if (!std::filesystem::exists(kRealLibrary)) GTEST_SKIP() << kRealLibrary << " is not installed";
    platform::lazy::LazyLibrary library({kRealLibrary, "libsoxr0"}, kRealFunctions);
    std::vector<void*> found(16, nullptr);
    std::vector<std::thread> threads;
    for (void*& each : found) threads.emplace_back([&] { each = library.Function(kRealFunction); });
    for (std::thread& t : threads) t.join();
    void* real = ::dlsym(::dlopen(kRealLibrary, RTLD_NOW | RTLD_NOLOAD), kRealFunction);
    ASSERT_NE(real, nullptr);
    for (void* each : found) EXPECT_EQ(each, real);
}

}  // namespace
