// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one face of a speech engine, and all that the program above the
// engines knows of them. An engine (espeak-ng, in speech/engine/espeak/)
// implements `Engine`; the speech objects (Voice, FileStream, the tokens) and
// a set's recording processes speak through it alone, so another engine
// slots in beside espeak-ng with nothing above this header changed.
//
// A word spoken to the sound output is its samples (Engine::Synthesize)
// played by the engine-neutral PulseOutput, so every engine is heard with the
// same timeouts and the same messages; a word written to a file is the same
// samples through the file stream's resampler and WaveFile.
//
// Like espeak-ng's own public header, it is a small surface with explicit
// statuses: a call answers a Status and, when it is not Ok, the reason in
// the engine's (or the system's) own words, narrow text in the locale's
// encoding. The engine words its own messages for the user (where its data
// lives, which package brings it), since only it knows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "speech/engine/Samples.h"
#include "speech/engine/VoiceInfo.h"
#include "speech/engine/VoiceVariant.h"

namespace SpeechEngine {

// What a call into an engine came to.
enum class Status {
    Ok,
    NoData,       // the engine cannot start or list its voices: its data is missing or unreadable
    VoiceFailed,  // the voice could not be set or could not speak the text
    OutOfRange,   // a rate or a volume outside the ranges below
    StateLost,    // the state each word starts from is lost: the word must be spoken in a new process
    Unsayable,    // the voice reads another script than the text's letters (ReadsLatinAlone)
};

// How a voice is asked to speak, in the speech objects' terms; each engine
// maps them onto its own (Prosody.h holds the ranges).
struct Delivery {
    int rate = 0;      // -10 (slowest) to 10; 0 is the voice's normal speed
    int volume = 100;  // 0 (silent) to 100 (the voice's normal loudness)
    // The text is the engine's own phoneme names inside "[[" and "]]", for
    // an engine that takes them (TakesPhonemeInput).
    bool phonemeInput = false;
    // The word's vowel (from 1) the stress goes on, for an engine that takes
    // the stress so (TakesStressedVowel); 0: where the voice puts it.
    int stressedVowel = 0;
};

// A phoneme of a word: its first sample in WordSpeech::speech and its IPA
// name (UTF-8). A pause the engine puts in has an empty name.
struct PhonemeStart {
    int64_t sample = 0;
    std::string name;
};

// One word as an engine speaks it for a recording made ready for an
// experiment: its samples, where each of its phonemes starts in them, and
// the word in IPA as the voice says it.
struct WordSpeech {
    Samples speech;
    std::vector<PhonemeStart> phonemes;  // in order, at speech.rate
    std::string ipa;                     // UTF-8, with the engine's stress marks
};

class Engine {
public:
    virtual ~Engine() = default;

    // The name its voices' tokens carry (VoiceInfo::engine): "espeak-ng".
    virtual std::string_view Name() const = 0;
    // The engine and its version, as a set's description names them
    // ("espeak-ng 1.51"). Starts nothing, so any process may ask.
    virtual std::string Version() const = 0;
    // True when `voice` speaks text written in the engine's phoneme names
    // inside "[[" and "]]" (Delivery::phonemeInput) in words::RussianPhonemes'
    // names: espeak-ng's Russian voices. None by default (the names are
    // espeak-ng's own).
    virtual bool TakesRussianPhonemes(const VoiceInfo&) const { return false; }
    // True when `voice` speaks a Russian word of plain text stressed on the
    // vowel Delivery::stressedVowel names: Festival's Russian voice, through
    // its lexicon. None by default.
    virtual bool TakesStressedVowel(const VoiceInfo&) const { return false; }
    // True when `voice` says Latin letters alone and refuses text with any
    // other (Status::Unsayable): Festival's English voices, whose lexicon
    // and letter rules know no other script.
    virtual bool ReadsLatinAlone(const VoiceInfo& voice) const {
        (void)voice;
        return false;
    }
    // True when `voice` is loaded before it speaks its next text, which
    // takes seconds (a Festival voice's first use): the program shows it is
    // busy meanwhile (ShowBusyWhileAVoiceLoads).
    virtual bool LoadsBeforeSpeaking(const VoiceInfo& voice) {
        (void)voice;
        return false;
    }
    // The rate its voices speak at, for a sound output made ready ahead.
    virtual int SampleRate() const = 0;
    // The resident memory a set's worker speaking with its largest voice
    // reaches at its peak, as measured, in bytes: the default number of
    // workers is no more than the available memory holds at this each.
    virtual int64_t WorkerPeakBytes() const = 0;

    // Starts reading what the first list of voices needs, on a thread of its
    // own, while the program builds its window. Optional for the engine: by
    // default nothing is read ahead.
    virtual void WarmUp() {}
    // Its installed voices, in its own order, each naming this engine.
    virtual Status Voices(std::vector<VoiceInfo>* voices, std::string* reason) = 0;
    // The variants its voices take (VoiceVariant.h), in a stable order, each
    // naming this engine; none for an engine whose voices take none.
    virtual Status Variants(std::vector<VoiceVariant>* variants, std::string* reason) {
        (void)reason;
        variants->clear();
        return Status::Ok;
    }

    // `text` (UTF-16, no NUL before its end) spoken by `voice` into samples
    // at the engine's own rate: the word the speech objects play or write.
    virtual Status Synthesize(std::u16string_view text, const VoiceInfo& voice, const Delivery& delivery,
                              Samples* out, std::string* reason) = 0;
    // The same speech, with its phonemes and its IPA, at the engine's rate.
    virtual Status SynthesizeWord(std::u16string_view word, const VoiceInfo& voice, const Delivery& delivery,
                                  WordSpeech* out, std::string* reason) = 0;

    // The state each word starts from. With it on, every word is spoken from
    // one state taken after the voice and its delivery were set, so the same
    // word gives the same samples whatever the process spoke before it. A
    // process that turns it on keeps to one voice and delivery. Off by
    // default: the window speaks as the engine always has. The defaults are
    // those of an engine whose synthesis keeps nothing from one word to the
    // next (Festival): it has no state to put back, and never loses one.
    virtual void SpeakEachWordAfresh(bool) {}
    // False once a word left the engine in a state it cannot put back: the
    // process speaks no further word afresh (StateLost), a new one takes over.
    virtual bool EachWordStillAfresh() { return true; }
    // The CPU time this process has spent inside the engine, in seconds.
    virtual double SynthesisCpuSeconds() = 0;

    // The user's messages only the engine can word (platform::Tr, the
    // user's language): its data could not be read (NoData, with the reason
    // it gave); it has no voice installed; the package that brings its data.
    virtual std::u16string DataMessage(std::string_view reason) = 0;
    virtual std::u16string NoVoicesMessage() const = 0;
    virtual std::string_view DataPackage() const = 0;
};

// The engines this program is built with, in the order their voices are
// listed; never empty. Defined with the engines (speech/engine/installed/).
const std::vector<Engine*>& InstalledEngines();

// The engine a voice belongs to: by its name, or the first engine for a
// voice that names none. Null for a name no engine has.
Engine* EngineOf(const VoiceInfo& voice);

// Every engine's voices, each engine's ordered for the user's language (its
// voices in that language first), one engine after another. On failure,
// false with the failing engine's message for the user.
bool OrderedVoices(std::vector<VoiceInfo>* voices, std::u16string* message);

// Every engine's variants, one engine after another (Engine::Variants). On
// failure, false with the failing engine's message for the user.
bool AllVariants(std::vector<VoiceVariant>* variants, std::u16string* message);

// The voices of OrderedVoices whose engine has the variant `variant` (its
// name, letter case aside), each with it (WithVariant, the variant named as
// its engine lists it); none where no engine has it.
bool OrderedVoicesWithVariant(std::string_view variant, std::vector<VoiceInfo>* voices, std::u16string* message);

// ------------------------------------------------------------ a set's words

// A set's voice, picked by its id alone (its engine is the one that lists it).
struct WordVoice {
    std::string voice;  // the voice's id, as --list-voices shows it ("zle/ru")
    int rate = 0;       // the voice object's Rate, -10 to 10
    int volume = 100;   // the voice object's Volume, 0 to 100
    bool phonemeInput = false;  // the word is the engine's phonemes (Delivery::phonemeInput)
    int stressedVowel = 0;      // the vowel (from 1) stressed (Delivery::stressedVowel); 0: the voice's own
};

// True when the set's voice `voiceId` takes a word as words::RussianPhonemes
// writes it (Engine::TakesRussianPhonemes).
bool VoiceTakesRussianPhonemes(const std::string& voiceId);
// True when it takes the stress on a vowel of the word's text instead
// (Engine::TakesStressedVowel).
bool VoiceTakesStressedVowel(const std::string& voiceId);

// True when the set's voice `voiceId` says Latin letters alone
// (Engine::ReadsLatinAlone).
bool VoiceReadsLatinAlone(const std::string& voiceId);

// Speaks `word` (UTF-16, as words::TextToSpeak gives it) with `voice` at
// `sampleRate` (0: the voice's own), resampled as the file stream resamples,
// its phonemes moved to the new rate. False with the reason (the engine's or
// libsoxr's, narrow text) on failure. An engine keeps its state per process
// (see Engine): call it from the recording processes, never from the list
// keeper.
bool SpeakWord(const std::u16string& word, const WordVoice& voice, int sampleRate, WordSpeech* out,
               std::string* error);
// What the user is told when SpeakWord failed with `reason`.
std::u16string WordVoiceMessage(const WordVoice& voice, std::string_view reason);

// 16-bit mono samples into the WAVE file `path`, a file of a set in the
// folder the user chose for it; nothing of it is left when it cannot be
// written. False with the message for the user (the file, the reason, what
// to do).
bool WriteSetFile(const std::string& path, const std::vector<int16_t>& samples, int rate, std::u16string* message);

}  // namespace SpeechEngine

// --------------------------- the program's switches, for the whole process
// (Defined with the engines' list, in speech/engine/installed/ProcessSetUp.cpp.)

// Makes the speech objects (the voice, the file stream) and starts the
// engines' warm-up (Engine::WarmUp). The program calls this once, as early
// as it can; from then on its SpVoice and SpFileStream objects are made here.
void RegisterSpeechEngine();

// `busy(true)` is called before the speech objects speak with a voice that
// is loaded first (Engine::LoadsBeforeSpeaking), and `busy(false)` after,
// however that speech ends: the window shows its busy cursor meanwhile. Null
// (the default) calls nothing.
void ShowBusyWhileAVoiceLoads(void (*busy)(bool loading));

// Recording files are flushed to the disk one by one as they are put in
// place, unless this is turned off by a program that records many files in a
// row and syncs them once at the end (the command line's sets).
void SyncEachRecordingFile(bool sync);
// Recording files written straight under the names given, which are already
// hidden part names their caller puts in place (WaveFile::SetWriteUnderTheName).
void WriteRecordingFilesUnderTheirNames(bool direct);

// For a set of words recorded into files (the command line's workers): every
// engine speaks each word afresh (Engine::SpeakEachWordAfresh), and voices
// made from then on do not connect to the sound server ahead of their first
// word on the speakers. Call it before the first voice is made.
void SpeakEachWordAfresh();
// False once an engine can no longer speak afresh
// (Engine::EachWordStillAfresh): the process records no further words.
bool EachWordStillAfresh();
// For a process that plays no sound (listing the voices, looking one up, a
// set's worker): nothing in it reaches the sound server, so it runs for a
// user with no home folder (`nobody`), where the server's client would make
// its settings folder or fail to. Voices made from then on do not connect
// ahead of a first word, and espeak-ng's start, which in 1.51 opens a
// playback stream through libpcaudio even for speech into memory, finds no
// server at once. Call it before the engine is registered, while the
// process has one thread.
void PlayNoSoundInThisProcess();

// The CPU time this process has spent inside the engines, in seconds.
double SynthesisCpuSeconds();

// The synthesiser and its version, as a set's description names them: the
// first engine's, whose voices a set is spoken with. Starts nothing.
std::string SynthesizerVersion();
// The same for a set spoken with the voice `voiceId` (its id, as
// --list-voices shows it): the version of the engine that lists it.
std::string SynthesizerVersion(const std::string& voiceId);
