// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A word spoken by the real engine (speech/engine/WordSpeech) in a process
// of its own, for tests that compare it with espeak-ng's own programs.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "speech/engine/TextCodec.h"
#include "speech/engine/SpeechEngine.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// The word as the first word a process of its own says: espeak-ng carries some of its state from one word to
// the next (the lead's work on the recording processes makes each word's
// sound its own), and the espeak-ng program and the events helper each say
// theirs as their first word too. The child hands back the samples, the
// phonemes and the IPA through a file.
inline SpeechEngine::WordSpeech SpeakInOwnProcess(const std::string& word, const SpeechEngine::WordVoice& voice,
                                                  int rate) {
    using SpeechEngine::PhonemeStart;
    using SpeechEngine::SpeakWord;
    using SpeechEngine::WordSpeech;
    TempDir work;
    const std::string path = work.File("speech");
    const pid_t child = fork();
    if (child == 0) {
        WordSpeech speech;
        std::string error;
        int status = 1;
        if (SpeakWord(SpeechEngine::Utf8ToUtf16(word), voice, rate, &speech, &error)) {
            std::ofstream out(path, std::ios::binary);
            out << speech.speech.rate << ' ' << speech.speech.data.size() << ' ' << speech.phonemes.size() << '\n'
                << speech.ipa << '\n';
            for (const PhonemeStart& p : speech.phonemes) out << p.sample << '\t' << p.name << '\n';
            out.write(reinterpret_cast<const char*>(speech.speech.data.data()),
                      static_cast<std::streamsize>(speech.speech.data.size() * sizeof(int16_t)));
            status = out ? 0 : 1;
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::_Exit(status);
    }
    int status = 0;
    EXPECT_GT(child, 0);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the engine could not speak " << word;
    WordSpeech speech;
    std::ifstream in(path, std::ios::binary);
    size_t samples = 0, phonemes = 0;
    in >> speech.speech.rate >> samples >> phonemes;
    in.ignore(1);
    std::getline(in, speech.ipa);
    for (size_t i = 0; i < phonemes; ++i) {
        PhonemeStart p;
        std::string line;
        std::getline(in, line);
        const size_t tab = line.find('\t');
        p.sample = std::stoll(line.substr(0, tab));
        p.name = line.substr(tab + 1);
        speech.phonemes.push_back(p);
    }
    speech.speech.data.resize(samples);
    in.read(reinterpret_cast<char*>(speech.speech.data.data()),
            static_cast<std::streamsize>(samples * sizeof(int16_t)));
    return speech;
}

}  // namespace testsupport
