#include "speech/engine/SpeechEngine.h"

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/Voice.h"

namespace {

template <class T>
SpeechLib::HRESULT Create(const SpeechLib::GUID& iid, void** out) {
    if (!out) return SpeechEngine::FailNullPointer(u"new object");
    *out = nullptr;
    try {
        auto object = SpeechLib::MakeCom<T>();
        return object->QueryInterface(iid, out);
    } catch (const std::bad_alloc&) {
        return SpeechEngine::Fail(SpeechLib::E_OUTOFMEMORY, u"Not enough memory for a speech object");
    }
}

}  // namespace

void RegisterSpeechEngine() {
    SpeechLib::CoRegisterClass(SpeechLib::CLASS_SpVoice, &Create<SpeechEngine::Voice>);
    SpeechLib::CoRegisterClass(SpeechLib::CLASS_SpFileStream, &Create<SpeechEngine::FileStream>);
}
