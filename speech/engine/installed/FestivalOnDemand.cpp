// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/installed/FestivalOnDemand.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include <filesystem>
#include <system_error>

#include "platform/Translations.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/festival/FestivalModule.h"
#include "speech/engine/festival/FestivalVoices.h"

namespace SpeechEngine {
namespace {

// The package whose files hold the module, named in the remedy.
constexpr char kProgramPackage[] = "project1";

// The running program's own file, as the kernel names it: not a path a test
// or a caller may point elsewhere, since the module must be the one built
// with this program.
std::filesystem::path ProgramFile() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::string Unopened(const std::string& why) {
    //: %1 the system's reason, naming the module's file.
    return platform::Fill(platform::Tr("Speech", "Festival's voices cannot be opened (%1)"), {why});
}

// The system's loader maps a shared object's segments as its headers say;
// one cut short (a download or a copy broken off) is mapped past its end,
// and the first touch of the missing pages ends the process (SIGBUS). So the
// file must hold every segment its headers name before it is opened.
bool WholeSharedObject(const std::string& path, std::string* why) {
    struct stat info {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return true;  // dlopen says why
    Elf64_Ehdr header{};
    bool whole = ::fstat(::fileno(file), &info) == 0 && std::fread(&header, sizeof header, 1, file) == 1 &&
                 std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
                 header.e_phentsize == sizeof(Elf64_Phdr) &&
                 header.e_phoff + uint64_t{header.e_phnum} * sizeof(Elf64_Phdr) <= uint64_t(info.st_size) &&
                 header.e_shoff + uint64_t{header.e_shnum} * header.e_shentsize <= uint64_t(info.st_size);
    for (int i = 0; whole && i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        whole = std::fseek(file, long(header.e_phoff + i * sizeof segment), SEEK_SET) == 0 &&
                std::fread(&segment, sizeof segment, 1, file) == 1 &&
                segment.p_offset + segment.p_filesz <= uint64_t(info.st_size);
    }
    std::fclose(file);
    if (!whole) *why = path + ": not a whole shared object (cut short or damaged)";
    return whole;
}

// Opens the module and asks it for its engine; null with the reason on failure.
Engine* OpenModule(std::string* failure) {
    const std::string path = FestivalOnDemand::ModulePath();
    if (std::string why; !WholeSharedObject(path, &why)) {
        *failure = Unopened(why);
        return nullptr;
    }
    // Its own symbols stay its own (RTLD_LOCAL): only the entry is looked up.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = ::dlerror();
        *failure = Unopened(why ? why : path);
        return nullptr;
    }
    auto entry = reinterpret_cast<FestivalModuleEntry>(::dlsym(module, kFestivalModuleEntry));
    Engine* engine = entry ? entry(PROJECT1_VERSION) : nullptr;
    if (!engine) {
        *failure = Unopened(path + (entry ? ": built for another version of the program" : ": not the program's module"));
        ::dlclose(module);
    }
    return engine;
}

}  // namespace

FestivalOnDemand& FestivalOnDemand::Instance() {
    static FestivalOnDemand engine;
    return engine;
}

// Beside the program in the build tree; else where the package installs it,
// found from the program's folder as the installed program's translations
// are, which is also the place named when it is in neither.
std::string FestivalOnDemand::ModulePath() {
    const std::filesystem::path folder = ProgramFile().parent_path();
    const std::filesystem::path beside = folder / PROJECT1_FESTIVAL_MODULE;
    std::error_code error;
    if (std::filesystem::exists(beside, error)) return beside.string();
    return (folder / PROJECT1_MODULE_FROM_PROGRAM / PROJECT1_FESTIVAL_MODULE).lexically_normal().string();
}

// Festival keeps its state for the life of the process: an opened module is
// never closed. One that failed is tried again on the next need.
Engine* FestivalOnDemand::Opened(std::string* failure) const {
    std::lock_guard lock(mutex_);
    if (engine_) return engine_;
    std::string why;
    engine_ = OpenModule(&why);
    if (!engine_ && failure) *failure = why;
    return engine_;
}

Engine* FestivalOnDemand::AlreadyOpen() const {
    std::lock_guard lock(mutex_);
    return engine_;
}

std::string_view FestivalOnDemand::Name() const { return kFestivalEngineName; }

std::string FestivalOnDemand::Version() const {
    const Engine* engine = Opened();
    return engine ? engine->Version() : "Festival";
}

bool FestivalOnDemand::TakesRussianPhonemes(const VoiceInfo& voice) const {
    const Engine* engine = Opened();
    return engine && engine->TakesRussianPhonemes(voice);
}

bool FestivalOnDemand::TakesStressedVowel(const VoiceInfo& voice) const {
    const Engine* engine = Opened();
    return engine && engine->TakesStressedVowel(voice);
}

bool FestivalOnDemand::ReadsLatinAlone(const VoiceInfo& voice) const {
    const Engine* engine = Opened();
    return engine && engine->ReadsLatinAlone(voice);
}

// Opening the module is part of the wait: a voice of an engine not opened
// yet loads before it speaks.
bool FestivalOnDemand::LoadsBeforeSpeaking(const VoiceInfo& voice) {
    Engine* engine = AlreadyOpen();
    return !engine || engine->LoadsBeforeSpeaking(voice);
}

// No voice of it speaks while the module cannot be opened.
int FestivalOnDemand::SampleRate() const {
    const Engine* engine = Opened();
    return engine ? engine->SampleRate() : 0;
}

// Unknown without the module: the workers are then counted by the processors
// alone, and each says at its first word why Festival cannot speak.
int64_t FestivalOnDemand::WorkerPeakBytes() const {
    const Engine* engine = Opened();
    return engine ? engine->WorkerPeakBytes() : 0;
}

// Reading the folders touches no state of the program's (the environment
// and the files alone), so it runs beside the toolkit's start-up. A list
// read ahead serves the first call alone; later calls read afresh, as the
// first would have. What the reading threw is thrown to that first caller.
void FestivalOnDemand::WarmUp() {
    std::lock_guard lock(mutex_);
    if (listedAhead_.valid()) return;
    try {
        listedAhead_ = std::async(std::launch::async, &FestivalVoiceInfos);
    } catch (const std::system_error&) {
        // No thread to be had: the first Voices call reads the folders.
    }
}

std::future<std::vector<VoiceInfo>> FestivalOnDemand::TakeListedAhead() {
    std::lock_guard lock(mutex_);
    return std::move(listedAhead_);
}

Status FestivalOnDemand::Voices(std::vector<VoiceInfo>* voices, std::string*) {
    std::future<std::vector<VoiceInfo>> ahead = TakeListedAhead();
    *voices = ahead.valid() ? ahead.get() : FestivalVoiceInfos();
    return Status::Ok;
}

Status FestivalOnDemand::Synthesize(std::u16string_view text, const VoiceInfo& voice, const Delivery& delivery,
                                    Samples* out, std::string* reason) {
    Engine* engine = Opened(reason);
    return engine ? engine->Synthesize(text, voice, delivery, out, reason) : Status::VoiceFailed;
}

Status FestivalOnDemand::SynthesizeWord(std::u16string_view word, const VoiceInfo& voice, const Delivery& delivery,
                                        WordSpeech* out, std::string* reason) {
    Engine* engine = Opened(reason);
    return engine ? engine->SynthesizeWord(word, voice, delivery, out, reason) : Status::VoiceFailed;
}

double FestivalOnDemand::SynthesisCpuSeconds() {
    Engine* engine = AlreadyOpen();
    return engine ? engine->SynthesisCpuSeconds() : 0;
}

// Only the engine in the module answers NoData, so it is open by then.
std::u16string FestivalOnDemand::DataMessage(std::string_view reason) {
    std::string failure;
    Engine* engine = Opened(&failure);
    return engine ? engine->DataMessage(reason) : Described(failure);
}

std::u16string FestivalOnDemand::NoVoicesMessage() const {
    std::string failure;
    const Engine* engine = Opened(&failure);
    return engine ? engine->NoVoicesMessage() : Described(failure);
}

std::string_view FestivalOnDemand::DataPackage() const {
    const Engine* engine = AlreadyOpen();
    return engine ? engine->DataPackage() : kProgramPackage;
}

}  // namespace SpeechEngine
