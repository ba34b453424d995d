// A WAVE file being written, through libsndfile. The header is written when
// the file is created and kept up to date after every write, so the file is a
// valid WAVE at any moment, not only after Close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "speech/engine/WaveFormat.h"

typedef struct sf_private_tag SNDFILE;

namespace SpeechEngine {

class WaveFile {
public:
    WaveFile() = default;
    ~WaveFile();
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Creates or empties the file (a path in the file system's narrow
    // encoding). Closes any file open before. On failure, *error is the
    // system's or libsndfile's reason (narrow text).
    bool Create(const std::string& path, const WaveFormat& format, std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    const WaveFormat& Format() const { return format_; }

    // Mono samples at the file's rate; a stereo file gets them on both channels.
    bool WriteMono(const std::vector<int16_t>& samples, std::string* error);

    // Harmless when nothing is open.
    void Close();

private:
    SNDFILE* file_ = nullptr;
    WaveFormat format_;
};

}  // namespace SpeechEngine
