#include "app/SharedState.h"

SharedState State;

void ReleaseSharedState() {
    State.CurrentWord.clear();
    State.DictionaryPath.clear();
    State.ProgramDir.clear();
    State.CurrentVoiceToken.Reset();
    State.VoiceTokens.Reset();
}
