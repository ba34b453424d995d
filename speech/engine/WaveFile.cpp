#include "speech/engine/WaveFile.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace SpeechEngine {

WaveFile::~WaveFile() { Close(); }

bool WaveFile::Create(const std::string& path, const WaveFormat& format, std::string* error) {
    Close();
    // Create the file ourselves first: libsndfile's own text for a failed
    // open is its wording around the system's, and the user is better served
    // by the system's reason alone ("Is a directory").
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    ::close(fd);

    SF_INFO info{};
    info.samplerate = format.rate;
    info.channels = format.channels;
    info.format = SF_FORMAT_WAV | (format.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        *error = sf_strerror(nullptr);
        return false;
    }
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    sf_command(file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    file_ = file;
    format_ = format;
    return true;
}

bool WaveFile::WriteMono(const std::vector<int16_t>& samples, std::string* error) {
    if (!file_) {
        *error = "The file is not open";
        return false;
    }
    if (samples.empty()) return true;
    const std::vector<int16_t>* frames = &samples;
    std::vector<int16_t> interleaved;
    if (format_.channels > 1) {
        interleaved.reserve(samples.size() * format_.channels);
        for (int16_t s : samples)
            for (int c = 0; c < format_.channels; ++c) interleaved.push_back(s);
        frames = &interleaved;
    }
    const sf_count_t count = static_cast<sf_count_t>(samples.size());
    if (sf_writef_short(file_, frames->data(), count) != count) {
        *error = sf_strerror(file_);
        return false;
    }
    return true;
}

void WaveFile::Close() {
    if (SNDFILE* file = file_) {
        file_ = nullptr;
        sf_close(file);
    }
}

}  // namespace SpeechEngine
