// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-process espeak-ng synthesiser. espeak-ng keeps its state per
// process, so there is one of these and every use holds its lock.
//
// It starts on first need. Where it looks for its data: the folder named by
// PROJECT1_ESPEAK_DATA when that is set (a folder holding espeak-ng-data, or
// that folder itself), else espeak-ng's own search (ESPEAK_DATA_PATH, then the
// installed data). When it cannot start, every call answers with espeak-ng's
// own text for the reason, and the next call tries again, so a user who
// installs the data does not have to restart the program.
//
// Reading the installed voices takes espeak-ng a few milliseconds (a file
// each), and loading its data a few more, so the window's start-up (WarmUp,
// which the window's entry calls before it makes the application object)
// first looks for the list espeak-ng gave at an earlier start, kept in the
// user's cache folder with the key of the data it was read from
// (VoiceListCache.h, EspeakDataKey.h). Where that key is the data's as it is
// now, the first Voices call takes that list and espeak-ng is not started at
// all (no espeak-ng call, no thread) until it is needed: a word spoken, the
// variants, a later list. Else WarmUp has the voices read on a thread of its
// own while the toolkit starts and the window is built; the first Voices call
// waits for that list and takes it if it came from the folder the data is
// then loaded from, and keeps it in the cache once the data has loaded.
// Every later call reads them afresh, as the first would have.
#pragma once

#include <locale.h>

#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "speech/engine/espeak/EspeakDataKey.h"
#include "speech/engine/espeak/LibraryState.h"
#include "speech/engine/espeak/VoiceListCache.h"
#include "speech/engine/Samples.h"
#include "speech/engine/VoiceInfo.h"
#include "speech/engine/VoiceVariant.h"

namespace SpeechEngine {

class Espeak {
public:
    struct Settings {
        std::string voice;  // identifier; empty keeps espeak-ng's current voice
        int speed = 175;    // words per minute
        int volume = 100;   // 100 is espeak-ng's normal loudness
        // Text inside "[[" and "]]" is espeak-ng's phoneme names, not words
        // to read (a word stressed where the user asked: words/Stress.h).
        bool phonemeInput = false;

        bool operator==(const Settings&) const = default;
    };

    // The name its voices carry as their engine's (VoiceInfo::engine).
    static constexpr char kName[] = "espeak-ng";

    static Espeak& Instance();

    // Starts reading the installed voices ahead of the first Voices call, on a
    // thread of its own; does nothing once espeak-ng has started. If they
    // cannot be read ahead, Voices reads them when asked, as it always did.
    // The next call into the engine (a further WarmUp too) waits for the
    // reading to end, and so does the engine's end when the program ends.
    void WarmUp();

    // Error texts are in the locale's narrow encoding (espeak-ng reports
    // system errors through strerror).
    bool Start(std::string* error);
    bool Voices(std::vector<VoiceInfo>* voices, std::string* error);
    // Its variants ("!v/f3" as "f3"), by name (VoiceVariant.h).
    bool Variants(std::vector<VoiceVariant>* variants, std::string* error);
    // The folder espeak-ng was last pointed at for its data: where a Start or
    // Voices that failed looked. Empty before either ran.
    std::string DataFolder();
    // text must not hold NUL characters before its end.
    bool Synthesize(const std::wstring& text, const Settings& settings, Samples* out, std::string* error);

    // With this on, every utterance starts from the state espeak-ng had just
    // after its voice and settings were set and one short text was spoken
    // (LibraryState.h), with its noise drawn from the same seed: a word then
    // gives the same samples whatever this process spoke before it. The state
    // to start from is taken when the voice or settings change, so it holds
    // for one voice and settings at a time: a process whose words must sound
    // the same as in any other (a set's worker) turns this on before it
    // speaks and keeps to one voice and settings. Off by default: the window
    // speaks as espeak-ng always has.
    void SpeakEachWordAfresh(bool afresh);
    // False once an utterance spoken afresh allocated or freed anything
    // (a word in another script makes espeak-ng load a second language):
    // the state can no longer be put back safely, so further afresh
    // utterances fail, and the caller goes on in a new process. The
    // utterance that did it came out right.
    bool EachWordStillAfresh();

    // The CPU time this process has spent inside espeak-ng's synthesis and
    // phoneme conversion since it started, in seconds: what a set's worker
    // measures its own work against (the rest of a word's time is ours).
    double SynthesisCpuSeconds();

    // A phoneme as espeak-ng's phoneme events report it: where it starts, in
    // samples of the speech from its first, and its IPA name (UTF-8; empty
    // for a pause).
    struct Phoneme {
        int64_t sample = 0;
        std::string name;
    };
    // The same as espeak-ng gives it: the name in 8 bytes, NUL-ended only
    // when shorter.
    struct RawPhoneme {
        int64_t sample = 0;
        char name[8];
    };
    // As Synthesize, and the phonemes of the speech, in order. espeak-ng
    // reports phoneme events only when it was started asking for them, so the
    // first call starts it again that way (a few milliseconds, once a
    // process); the speech it makes is the same either way. Meant for the
    // command line's recording processes; the window never asks.
    bool SynthesizeWithPhonemes(const std::wstring& text, const Settings& settings, Samples* out,
                                std::vector<Phoneme>* phonemes, std::string* error);
    // The text in IPA as espeak-ng's own phoneme conversion writes it for the
    // settings' voice, stress marks included: what `espeak-ng -q --ipa -v
    // VOICE TEXT` prints, clauses joined by a space. UTF-8. Spoken afresh
    // too, and still for the word whose synthesis just ended speaking afresh.
    bool Transcribe(const std::wstring& text, const Settings& settings, std::string* ipa, std::string* error);

private:
    // A list read ahead, and the data folder espeak-ng read it from; or the
    // list kept from an earlier start (fromCache). toCache: what the cache is
    // to hold once this list is known good (the key taken before it was read).
    struct ListedAhead {
        std::string dataFolder;
        std::vector<VoiceInfo> voices;
        bool fromCache = false;
        std::optional<CachedVoiceList> toCache;
    };

    Espeak() = default;
    ~Espeak() = default;  // the future below waits for a reading still under way
    // The reading-ahead thread's work: espeak-ng's list under its own LC_CTYPE.
    // The cache's key, taken first, goes with the list.
    static ListedAhead ReadAhead(std::string dataFolder, std::optional<CachedVoiceList> toCache, locale_t ctype,
                                 int callerCpu);
    // Fills in the key of the folder toCache names; none where it has none.
    static void TakeKey(std::optional<CachedVoiceList>* toCache);
    // Waits for the voices being read ahead, if any, and hands them over (an
    // empty list when there are none), or the list kept from an earlier start.
    // Under the lock.
    ListedAhead TakeListedAheadLocked();
    // WarmUp's look at the cache: true, with the list kept and its key being
    // taken, when the cache is of the data folder the search finds now; else
    // false, and toCache_ is made ready for the folder espeak-ng is then
    // pointed at. Under the lock.
    bool ListFromCacheLocked();
    // The list kept, when its key is the data's as it is now; else none, and
    // toCache_ made ready with the key now. Under the lock.
    std::optional<CachedVoiceList> CachedListStillGoodLocked();
    void KeepKeyForCacheLocked(const std::string& pointedAt);
    // Keeps the first list in the cache, where toCache was made for the folder
    // the data has just loaded from.
    void WriteCacheLocked(std::optional<CachedVoiceList> toCache, const std::vector<VoiceInfo>& voices);
    bool LoadDataLocked(std::string* error);  // enough to list the voices
    bool StartLocked(std::string* error);     // the data, then the output
    bool StartWithPhonemeEventsLocked(std::string* error);
    void StartedLocked(int sampleRate);  // what follows either start
    // The settings' voice, rate and volume, for the two calls above.
    bool ApplySettingsLocked(const Settings& settings, std::string* error);

    std::mutex mutex_;  // every espeak-ng call, and the state below
    // The voices being read ahead. While it is under way its thread is the
    // only caller of espeak-ng: whoever takes the lock waits for it before
    // calling espeak-ng, and that thread never takes the lock.
    std::future<ListedAhead> listedAhead_;
    // The list the first Voices call takes without espeak-ng, if the data's
    // key, taken meanwhile on a thread of its own (it stats some 400 files),
    // is still the one it was read under.
    std::optional<CachedVoiceList> fromCache_;
    std::future<std::string> keyNow_;
    std::optional<CachedVoiceList> toCache_;    // the cache's key, for the first list read
    // What the data folder's search found before the cache was read: whether
    // espeak-ng's built-in folder, else the real path of the one found.
    SearchedFolder searched_;
    std::string cachePath_;
    bool dataLoaded_ = false;
    std::string dataFolder_;  // where the loaded data came from
    bool started_ = false;
    bool phonemeEvents_ = false;  // started by espeak_Initialize with phoneme events
    int sampleRate_ = 0;
    std::string currentVoice_;

    // Speaking afresh: the state to start from, and the settings it was taken with.
    bool afresh_ = false;
    bool stateKept_ = true;
    double synthesisCpuSeconds_ = 0;
    bool haveStartState_ = false;
    Settings startSettings_;
    LibraryState startState_;
    std::vector<int16_t> afreshBuffer_;  // the samples land here, its room kept between words
    std::vector<RawPhoneme> afreshPhonemes_;  // and the phoneme events

    bool CheckAfreshLocked(std::string* error);
    bool SpeakAfreshLocked(const std::wstring& text, const Settings& settings, bool withPhonemes, std::string* error);

    bool PrepareStartStateLocked(const Settings& settings, std::string* error);
};

}  // namespace SpeechEngine
