// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SetRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QString>

#include "platform/Exceptions.h"
#include "speech/WaveLength.h"

namespace speech {
namespace {

std::string Utf8(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::string Utf8(std::string_view ansi) { return Utf8(platform::AnsiToWide(ansi)); }

std::string ListPath(const std::string& folder) { return (std::filesystem::path(folder) / kWordListName).string(); }

}  // namespace

std::string SetRecording::FileName(int64_t number, int64_t count) {
    const size_t width = std::to_string(count).size();
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits + ".wav";
}

void SetRecording::Fail(const std::string& reason) const {
    throw platform::Exception("Cannot write the word list \"" + ListPath(settings_.folder) + "\": " + reason);
}

SetRecording::SetRecording(SpeechLib::TSpVoice& voice, SetRecordingSettings settings)
    : voice_(voice), settings_(std::move(settings)) {
    const std::string& folder = settings_.folder;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made && !std::filesystem::is_directory(folder))
        throw platform::Exception("Cannot make the folder \"" + folder + "\": " + made.message());
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        const int error = errno;
        throw platform::Exception("Cannot open the folder \"" + folder + "\": " + std::strerror(error));
    }

    // The list is written under a hidden name beside its own, as the files are.
    for (int attempt = 0; attempt < 100 && !list_; ++attempt) {
        listPartName_ = "." + std::string(kWordListName) + "." + std::to_string(::getpid()) + "-" +
                        std::to_string(attempt) + ".part";
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const int fd = ::openat(folder_, listPartName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666 & ~mask);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            const int error = errno;
            ::close(folder_);
            folder_ = -1;
            throw platform::Exception("Cannot write into the folder \"" + folder + "\": " + std::strerror(error));
        }
        list_ = ::fdopen(fd, "w");
        if (!list_) ::close(fd);
    }
    if (!list_) {
        ::close(folder_);
        folder_ = -1;
        throw platform::Exception("Cannot write into the folder \"" + folder + "\": " + std::strerror(errno));
    }
    std::fputs("number\tword\tfile\tvoice\tspeed\tseconds\n", list_);

    // An older list names files this set is about to replace.
    if (::unlinkat(folder_, kWordListName, 0) != 0 && errno != ENOENT) {
        const int error = errno;
        std::fclose(list_);
        list_ = nullptr;
        ::unlinkat(folder_, listPartName_.c_str(), 0);
        ::close(folder_);
        folder_ = -1;
        throw platform::Exception("Cannot replace the word list \"" + ListPath(folder) + "\": " + std::strerror(error));
    }

    stream_ = std::make_unique<SpeechLib::TSpFileStream>();
    if (settings_.formatType) SpeechLib::OleCheck(stream_->Format()->put_Type(*settings_.formatType));
    SpeechLib::ComPtr<SpeechLib::ISpeechBaseStream> output(stream_->DefaultInterface());
    voice_.SetAudioOutputStream(output.Get());
}

SetRecording::~SetRecording() {
    if (list_) {
        std::fclose(list_);
        ::unlinkat(folder_, listPartName_.c_str(), 0);
    }
    if (folder_ >= 0) ::close(folder_);
}

void SetRecording::Record(int64_t number, const platform::AnsiString& word, const std::u16string& spoken) {
    const std::string name = FileName(number, settings_.count);
    const std::string path = (std::filesystem::path(settings_.folder) / name).string();
    stream_->Open(platform::AnsiToWide(path), SpeechLib::SSFMCreateForWrite, false);
    try {
        voice_.Speak(spoken, SpeechLib::SVSFDefault);
    } catch (...) {
        try {
            stream_->Close();  // drops the file the speech did not reach
        } catch (...) {
        }
        throw;
    }
    stream_->Close();
    const double seconds = WaveSeconds(path);

    // A tab in a line of the list would split its row; it is a space there.
    std::string shown = Utf8(std::string_view(word));
    for (char& c : shown)
        if (c == '\t') c = ' ';
    std::fprintf(list_, "%lld\t%s\t%s\t%s\t%d\t%.3f\n", static_cast<long long>(number), shown.c_str(), name.c_str(),
                 Utf8(settings_.voiceId).c_str(), settings_.speed, seconds);
    ++recorded_;
}

void SetRecording::Finish() {
    if (!list_) return;
    FILE* list = list_;
    list_ = nullptr;
    const bool written = std::fflush(list) == 0 && !std::ferror(list);
    const int writeError = errno;
    const bool closed = std::fclose(list) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlinkat(folder_, listPartName_.c_str(), 0);
        Fail(std::strerror(!written ? writeError : closeError));
    }
    if (::renameat(folder_, listPartName_.c_str(), folder_, kWordListName) != 0) {
        const int error = errno;
        ::unlinkat(folder_, listPartName_.c_str(), 0);
        Fail(std::strerror(error));
    }
    // One sync for the whole set: the files' data, their names and the list's.
    if (::syncfs(folder_) != 0) Fail(std::strerror(errno));
}

}  // namespace speech
