// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice list's cache file: what is written reads back the same, fields
// with tabs, line ends and backslashes too; a file cut at any length or with
// any one byte changed reads as none, never as another list; and the data's
// key changes with what espeak-ng reads, a file rewritten in place included.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "speech/engine/espeak/EspeakDataKey.h"
#include "speech/engine/espeak/VoiceListCache.h"
#include "tests/support/TempDir.h"

namespace {

using SpeechEngine::CachedVoiceList;
using SpeechEngine::EspeakDataKey;
using SpeechEngine::ParseVoiceListCache;
using SpeechEngine::VoiceInfo;
using SpeechEngine::VoiceListCacheText;

CachedVoiceList Sample() {
    CachedVoiceList list;
    list.builtInFolder = false;
    list.folder = "/data/with\ttab\\and\nline";
    list.key = std::string(64, 'a');
    list.voices = {
        {"zle/ru", "Russian", {"ru"}, "espeak-ng"},
        {"odd/ta\tb", "Back\\slash\nname", {"x-a", "x-b\t"}, "espeak-ng"},
        {"none/lang", "", {}, "espeak-ng"},
    };
    return list;
}

TEST(VoiceListCache, WhatIsWrittenReadsBackTheSame) {
    for (bool builtIn : {false, true}) {
        CachedVoiceList list = Sample();
        list.builtInFolder = builtIn;
        const std::optional<CachedVoiceList> read = ParseVoiceListCache(VoiceListCacheText(list));
        ASSERT_TRUE(read.has_value()) << VoiceListCacheText(list);
        EXPECT_EQ(*read, list);
    }
}

TEST(VoiceListCache, AFileCutShortReadsAsNone) {
    const std::string text = VoiceListCacheText(Sample());
    for (size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(ParseVoiceListCache(text.substr(0, length)).has_value()) << "cut at " << length;
}

TEST(VoiceListCache, AnyByteChangedReadsAsNone) {
    const std::string text = VoiceListCacheText(Sample());
    for (size_t at = 0; at < text.size(); ++at) {
        for (char other : {'\t', ' ', '\n', 'x', '\\', '0'}) {
            if (text[at] == other) continue;
            std::string changed = text;
            changed[at] = other;
            EXPECT_FALSE(ParseVoiceListCache(changed).has_value()) << "byte " << at << " made '" << other << "'";
        }
    }
    EXPECT_FALSE(ParseVoiceListCache(text + "x\n").has_value()) << "a line after the end";
}

TEST(VoiceListCache, WrittenWholeUnderItsFoldersAndReadBack) {
    testsupport::TempDir dir;
    const std::string path = dir.File("cache/project1/espeak-ng-voices");
    ASSERT_TRUE(SpeechEngine::WriteVoiceListCache(path, Sample()));
    const std::optional<CachedVoiceList> read = SpeechEngine::ReadVoiceListCache(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, Sample());
    struct stat st{};
    ASSERT_EQ(::stat(dir.File("cache/project1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder made is the user's alone";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("cache/project1")),
                            std::filesystem::directory_iterator()),
              1)
        << "something besides the file left in its folder";
}

// A small data folder: the key moves with every change espeak-ng would see.
TEST(EspeakDataKey, ChangesWithWhatEspeakNgReads) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const fs::path data = dir.File("espeak-ng-data");
    fs::create_directories(data / "lang" / "zle");
    fs::create_directories(data / "voices" / "!v");
    auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(data / "phontab", "p");
    write(data / "phondata", "d");
    write(data / "lang" / "zle" / "ru", "name Russian\n");
    write(data / "voices" / "!v" / "f3", "name f3\n");
    std::string key = EspeakDataKey(data.string());
    ASSERT_EQ(key.size(), 64u);
    EXPECT_EQ(EspeakDataKey(data.string()), key) << "the same data, another key";
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a voice added", [&] { write(data / "lang" / "zle" / "uk", "name Ukrainian\n"); }},
        {"a voice rewritten in place", [&] { write(data / "lang" / "zle" / "ru", "name Russky\n"); }},
        {"a variant rewritten in place", [&] { write(data / "voices" / "!v" / "f3", "name F3\n"); }},
        {"phondata rewritten in place", [&] { write(data / "phondata", "e"); }},
        {"phontab removed", [&] { fs::remove(data / "phontab"); }},
        {"config added", [&] { write(data / "config", "x"); }},
        {"a voice removed", [&] { fs::remove(data / "lang" / "zle" / "uk"); }},
    };
    for (const auto& c : changes) {
        // A file's time moves in the kernel's ticks (some milliseconds): a
        // change within the tick of the last one keeps its time.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c.make();
        const std::string now = EspeakDataKey(data.string());
        EXPECT_NE(now, key) << c.change;
        key = now;
    }
    EXPECT_EQ(EspeakDataKey(dir.File("no-such-folder")), "");
}

}  // namespace
