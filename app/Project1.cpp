// Program entry: the application object, the main window, the message loop.
#include <cstdio>
#include <cstdlib>

#include "app/SharedState.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "speech/engine/SpeechEngine.h"

namespace {

// Without a display the toolkit would abort with a terse message; say plainly
// what is missing instead.
bool HasDisplay() {
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName) return true;  // the user chose one (offscreen, vnc, ...)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Project1: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or under a virtual display such as xvfb-run.\n");
        return 1;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    RegisterSpeechEngine();
    application.CreateForm<TForm1>();
    int result = application.Run();
    application.DestroyMainForm();
    ReleaseSharedState();
    return result;
}
