#include "words/WordMaker.h"

#include "platform/Exceptions.h"

namespace words {

std::string MakeWord(const platform::TStringList* syllables, int32_t count, platform::TRandom& random) {
    std::string word;
    for (int draw = 0; draw < 3; ++draw) {
        int32_t index = random.Random(count);
        if (!syllables) platform::ThrowListIndexError(index);
        word += syllables->Get(index);
    }
    return word;
}

}  // namespace words
