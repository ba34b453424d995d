// The real engine behind the speech objects. The program calls this once at
// start-up; from then on SpVoice and SpFileStream objects are made by it.
#pragma once

void RegisterSpeechEngine();
