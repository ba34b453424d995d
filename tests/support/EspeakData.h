// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed espeak-ng data, for tests that build data folders of their
// own from it (scripts/setup-deps --test installs the espeak-ng program).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The installed espeak-ng data folder, as the espeak-ng program reports it;
// empty when it cannot be found.
inline std::filesystem::path InstalledDataFolder() {
    std::string output;
    if (FILE* pipe = popen("espeak-ng --version 2>/dev/null", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    const std::string label = "Data at: ";
    const size_t at = output.find(label);
    if (at == std::string::npos) return {};
    std::string folder = output.substr(at + label.size());
    folder.erase(folder.find_last_not_of(" \r\n") + 1);
    return folder;
}

// Makes `folder` an espeak-ng data folder holding everything installed but
// only the language voices named (e.g. "zle/ru"). False when the installed
// data cannot be found.
inline bool MakeDataFolder(const std::filesystem::path& folder, const std::vector<std::string>& voices) {
    namespace fs = std::filesystem;
    const fs::path installed = InstalledDataFolder();
    if (installed.empty() || !fs::exists(installed / "phontab")) return false;
    for (const auto& entry : fs::directory_iterator(installed))
        if (entry.path().filename() != "lang") fs::create_symlink(entry.path(), folder / entry.path().filename());
    for (const std::string& voice : voices) {
        const fs::path file = folder / "lang" / voice;
        fs::create_directories(file.parent_path());
        fs::create_symlink(installed / "lang" / voice, file);
    }
    return true;
}

}  // namespace testsupport
