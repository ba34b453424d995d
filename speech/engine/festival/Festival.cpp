// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/festival/Festival.h"

#include <festival/festival.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/CpuTime.h"

namespace SpeechEngine {
namespace {

// Festival's Scheme heap, in cells, fixed when the library starts. The
// festival program takes 10 million (some 300 MB, touched at once); two
// million hold Debian's largest voice (msu_ru_nsh_clunits) and a second one
// with room for its words, at a fifth of the memory.
constexpr int kHeapCells = 2000000;

// Every call into Festival runs under the "C" locale: it reads the numbers
// in its files and parameters with the C library.
class CLocale {
public:
    CLocale() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(c_ ? uselocale(c_) : nullptr) {}
    ~CLocale() {
        if (previous_) uselocale(previous_);
        if (c_) freelocale(c_);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// A Scheme string literal of `text`: Festival reads it back as the same bytes.
std::string SchemeString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

int16_t Scaled(short sample, double gain) {
    const double value = std::lround(sample * gain);
    return static_cast<int16_t>(std::clamp<double>(value, std::numeric_limits<int16_t>::min(),
                                                   std::numeric_limits<int16_t>::max()));
}

}  // namespace

Festival& Festival::Instance() {
    static Festival festival;
    return festival;
}

bool Festival::StartLocked(std::string* error) {
    if (started_) return true;
    // Festival prints its start-up files' errors and, when they are missing,
    // ends the process; so the one it needs is looked for first.
    if (FILE* init = std::fopen((std::string(festival_datadir) + "/init.scm").c_str(), "r")) {
        std::fclose(init);
    } else {
        *error = std::string("Festival's start-up files are missing from \"") + festival_datadir +
                 "\" (they come with the package festival)";
        return false;
    }
    festival_initialize(1, kHeapCells);
    started_ = true;
    return true;
}

bool Festival::SelectLocked(const FestivalVoice& voice, std::string* error) {
    if (currentVoice_ == voice.name) return true;
    currentVoice_.clear();
    // The voice is loaded from the folder it was listed in. Festival knows
    // the ones it found at its start; a voice found elsewhere is made known
    // to it, and its definition read afresh (Festival's start reads its
    // default voice's, which then counts as provided and would not be read
    // again from the new folder).
    const bool known = festival_eval_command(("(set! project1-known (equal? (cdr (assoc '" + voice.name +
                                              " voice-locations)) " + SchemeString(voice.folder) + "))")
                                                 .c_str()) &&
                       siod_get_lval("project1-known", nullptr) != NIL;
    const bool loaded =
        (known || (festival_eval_command(("(set! provided (delq '" + voice.name + " provided))").c_str()) &&
                   festival_eval_command(("(voice-location " + SchemeString(voice.name) + " " +
                                          SchemeString(voice.folder) + " \"listed\")")
                                             .c_str()))) &&
        festival_eval_command(("(voice_" + voice.name + ")").c_str());
    if (!loaded) {
        lastFailedPackage_ = std::string(FestivalVoicePackage(voice.name));
        *error = "Festival could not load the voice's files in \"" + voice.folder +
                 "\": they are missing or broken";
        return false;
    }
    currentVoice_ = voice.name;
    return true;
}

// The word in project1-text stressed on its vowel `stressedVowel`: an entry
// of the voice's own lexicon format, ("word" pos (N)), whose post-lookup hook
// spells the word in the voice's phones with syllable N stressed (its
// syllables are its vowels), the key as the lexicon's pre-lookup hook makes
// it. The newest entry of a word is the one looked up.
bool Festival::StressLocked(int stressedVowel, std::string* error) {
    if (stressedVowel <= 0) return true;
    if (festival_eval_command(("(lex.add.entry (list (car (msu_ru_pre_hook_function project1-text)) 'n (list " +
                               std::to_string(stressedVowel) + ")))")
                                  .c_str()))
        return true;
    *error = "Festival's voice " + currentVoice_ + " did not take the word's stress in its lexicon";
    currentVoice_.clear();
    return false;
}

bool Festival::SynthesizeLocked(const std::string& text, const Manner& manner, Speech* out, std::string* error) {
    char stretchText[32];
    std::snprintf(stretchText, sizeof stretchText, "%.6f", manner.stretch);
    siod_set_lval("project1-text", strcons(static_cast<long>(text.size()), text.c_str()));
    if (!StressLocked(manner.stressedVowel, error)) return false;
    if (!festival_eval_command((std::string("(Parameter.set 'Duration_Stretch ") + stretchText + ")").c_str()) ||
        !festival_eval_command("(set! project1-utt (SynthText project1-text))") ||
        !festival_eval_command("(set! project1-wave (utt.wave project1-utt))")) {
        *error = "Festival could not speak the text with the voice " + currentVoice_;
        currentVoice_.clear();  // its state is unknown: it is selected afresh next time
        return false;
    }
    EST_Utterance* utt = utterance(siod_get_lval("project1-utt", nullptr));
    EST_Wave* wave = ::wave(siod_get_lval("project1-wave", nullptr));
    out->samples.rate = wave->sample_rate();
    out->samples.data.resize(static_cast<size_t>(wave->num_samples()));
    for (int i = 0; i < wave->num_samples(); ++i)
        out->samples.data[static_cast<size_t>(i)] = Scaled(wave->a(i), manner.gain);
    out->segments.clear();
    for (EST_Item* s = utt->relation("Segment")->head(); s; s = inext(s)) {
        // A pause stands in no syllable.
        EST_Item* inSyllable = as(s, "SylStructure");
        const bool stressedStart =
            inSyllable && !iprev(inSyllable) && ffeature(s, "R:SylStructure.parent.stress").Int() > 0;
        out->segments.push_back({s->name().str(), s->F("end"), stressedStart});
    }
    return true;
}

bool Festival::Speak(const std::string& text, const FestivalVoice& voice, const Manner& manner, Speech* out,
                     std::string* error) {
    std::lock_guard lock(mutex_);
    platform::ScopedCpuTime cpu(&cpuSeconds_);
    CLocale c;
    return StartLocked(error) && SelectLocked(voice, error) && SynthesizeLocked(text, manner, out, error);
}

bool Festival::Selected(const std::string& name) {
    std::lock_guard lock(mutex_);
    return started_ && currentVoice_ == name;
}

double Festival::CpuSeconds() {
    std::lock_guard lock(mutex_);
    return cpuSeconds_;
}

std::string Festival::LastFailedPackage() {
    std::lock_guard lock(mutex_);
    return lastFailedPackage_;
}

}  // namespace SpeechEngine
