// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SetRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QString>

#include "platform/Exceptions.h"
#include "speech/WaveLength.h"

namespace speech {
namespace {

std::string Utf8(std::string_view ansi) {
    const std::u16string wide = platform::AnsiToWide(ansi);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())).toStdString();
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

std::string SetFileName(int64_t number, int64_t count) {
    const size_t width = std::to_string(count).size();
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits + ".wav";
}

// ------------------------------------------------------------------ the list

void SetList::Fail(const std::string& reason) const {
    throw platform::Exception("Cannot write the word list \"" + InFolder(folder_, kWordListName) + "\": " + reason);
}

SetList::SetList(std::string folder, int64_t count) : folder_(std::move(folder)), count_(count) {
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    if (made && !std::filesystem::is_directory(folder_))
        throw platform::Exception("Cannot make the folder \"" + folder_ + "\": " + made.message());
    folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        const int error = errno;
        throw platform::Exception("Cannot open the folder \"" + folder_ + "\": " + std::strerror(error));
    }
    auto giveUp = [this](const std::string& message) {
        if (list_) {
            std::fclose(list_);
            list_ = nullptr;
            ::unlinkat(folderFd_, partName_.c_str(), 0);
        }
        ::close(folderFd_);
        folderFd_ = -1;
        throw platform::Exception(message);
    };

    // The list is written under a hidden name beside its own, as the files are.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int error = 0;
    for (int attempt = 0; attempt < 100 && !list_; ++attempt) {
        partName_ = "." + std::string(kWordListName) + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt) + ".part";
        const int fd = ::openat(folderFd_, partName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666 & ~mask);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            break;
        }
        list_ = ::fdopen(fd, "w");
        if (!list_) {
            error = errno;
            ::close(fd);
            ::unlinkat(folderFd_, partName_.c_str(), 0);
            break;
        }
    }
    if (!list_) giveUp("Cannot write into the folder \"" + folder_ + "\": " + std::strerror(error));
    std::fputs("number\tword\tfile\tvoice\tspeed\tseconds\n", list_);
    // Out of the buffer before any worker process is made, so none holds a copy.
    if (std::fflush(list_) != 0)
        giveUp("Cannot write into the folder \"" + folder_ + "\": " + std::strerror(errno));

}

SetList::~SetList() {
    if (list_) {
        std::fclose(list_);
        ::unlinkat(folderFd_, partName_.c_str(), 0);
    }
    if (folderFd_ >= 0) ::close(folderFd_);
}

void SetList::Write(const RecordedFile& file) {
    // A tab in a line of the syllable list would split its row; it is a space here.
    std::string word = Utf8(file.word);
    for (char& c : word)
        if (c == '\t') c = ' ';
    // The seconds with a point in every locale: printf's %f would take the
    // locale's decimal comma (ru_RU has one), and the list is read by tools.
    // A word's length always fits; the buffer's end is only a bound.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, file.seconds, std::chars_format::fixed, 3);
    const std::string seconds = written.ec == std::errc() ? std::string(digits, written.ptr) : std::string("nan");
    std::fprintf(list_, "%lld\t%s\t%s\t%s\t%d\t%s\n", static_cast<long long>(file.number), word.c_str(),
                 SetFileName(file.number, count_).c_str(), file.voiceId.c_str(), file.speed, seconds.c_str());
}

void SetList::Add(const RecordedFile& file) {
    if (!list_) return;
    ++listed_;
    if (file.number != next_) {
        waiting_.emplace(file.number, file);
        return;
    }
    Write(file);
    ++next_;
    for (auto at = waiting_.begin(); at != waiting_.end() && at->first == next_; at = waiting_.erase(at), ++next_)
        Write(at->second);
}

void SetList::Finish() {
    if (!list_) return;
    for (const auto& [number, file] : waiting_) Write(file);  // after a gap: the files that are complete
    waiting_.clear();
    FILE* list = list_;
    list_ = nullptr;
    const bool written = std::fflush(list) == 0 && !std::ferror(list);
    const int writeError = errno;
    const bool closed = std::fclose(list) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlinkat(folderFd_, partName_.c_str(), 0);
        Fail(std::strerror(!written ? writeError : closeError));
    }
    if (::renameat(folderFd_, partName_.c_str(), folderFd_, kWordListName) != 0) {
        const int error = errno;
        ::unlinkat(folderFd_, partName_.c_str(), 0);
        Fail(std::strerror(error));
    }
    // One sync for the whole set: the files' data, their names and the list's.
    if (::syncfs(folderFd_) != 0) Fail(std::strerror(errno));
}

// -------------------------------------------------------------- the recorder

SetRecorder::SetRecorder(SpeechLib::TSpVoice& voice, std::string folder, int64_t count,
                         std::optional<int32_t> formatType)
    : voice_(voice), folder_(std::move(folder)), count_(count), stream_(std::make_unique<SpeechLib::TSpFileStream>()) {
    if (formatType) SpeechLib::OleCheck(stream_->Format()->put_Type(*formatType));
    SpeechLib::ComPtr<SpeechLib::ISpeechBaseStream> output(stream_->DefaultInterface());
    voice_.SetAudioOutputStream(output.Get());
    // An older list names files this set is about to replace: it goes before
    // the first of them does. (Until a recorder is ready, it stays: a set
    // that fails to start leaves the older one as it was.)
    const std::string list = InFolder(folder_, kWordListName);
    if (::unlink(list.c_str()) != 0 && errno != ENOENT)
        throw platform::Exception("Cannot replace the word list \"" + list + "\": " + std::strerror(errno));
}

double SetRecorder::Record(int64_t number, const std::u16string& spoken) {
    const std::string path = InFolder(folder_, SetFileName(number, count_));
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
    return WaveSeconds(path);
}

}  // namespace speech
