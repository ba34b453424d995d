// The in-process espeak-ng synthesiser. espeak-ng keeps its state per
// process, so there is one of these and every use holds its lock.
//
// It starts on first need. Where it looks for its data: the folder named by
// PROJECT1_ESPEAK_DATA when that is set (a folder holding espeak-ng-data, or
// that folder itself), else espeak-ng's own search (ESPEAK_DATA_PATH, then the
// installed data). When it cannot start, every call answers with espeak-ng's
// own text for the reason, and the next call tries again, so a user who
// installs the data does not have to restart the program.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "speech/engine/Samples.h"
#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

class Espeak {
public:
    struct Settings {
        std::string voice;  // identifier; empty keeps espeak-ng's current voice
        int speed = 175;    // words per minute
        int volume = 100;   // 100 is espeak-ng's normal loudness
    };

    static Espeak& Instance();

    // Error texts are in the locale's narrow encoding (espeak-ng reports
    // system errors through strerror).
    bool Start(std::string* error);
    bool Voices(std::vector<VoiceInfo>* voices, std::string* error);
    // text must not hold NUL characters before its end.
    bool Synthesize(const std::wstring& text, const Settings& settings, Samples* out, std::string* error);

private:
    Espeak() = default;
    bool LoadDataLocked(std::string* error);  // enough to list the voices
    bool StartLocked(std::string* error);     // the data, then the output

    std::mutex mutex_;
    bool dataLoaded_ = false;
    bool started_ = false;
    int sampleRate_ = 0;
    std::string currentVoice_;
};

}  // namespace SpeechEngine
