// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Program entry: the application object, the main window, the message loop.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QString>
#include <QTimer>
#include <QWidget>

#include "app/cli/CommandLine.h"
#include "app/SharedState.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/Translations.h"
#include "speech/engine/SpeechEngine.h"

namespace {

// Without a display the toolkit would abort with a terse message; say plainly
// what is missing instead. (A display that is named but does not answer is
// caught as the application object opens it.)
bool HasDisplay() {
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName) return true;  // the user chose one (offscreen, vnc, ...)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A hook for the start-up benchmark (bench/startup.cpp), inert unless
// PROJECT1_EXIT_WHEN_READY=1 is set: once the window is shown and its start-up
// (voices listed, syllable list loaded) is done, print
// "ready voices=<entries> syllables=<count>" and close the window through the
// event loop, so the whole process can be timed. With
// PROJECT1_EXIT_WHEN_READY=list, the voice list's entries come first, one a
// line: "voice<TAB><caption><TAB><id>" in UTF-8, in the list's order (the
// tests' view of what a start-up listed).
void PrintVoiceEntries() {
    if (!Form1) return;
    for (int i = 0; i < Form1->VoiceEntryTokens.Count(); ++i) {
        std::u16string id;
        Form1->VoiceEntryTokens.TokenAt(i)->get_Id(&id);
        std::printf("voice\t%s\t%s\n", Form1->cbVoicesRu->itemText(i).toUtf8().constData(),
                    QString::fromStdU16String(id).toUtf8().constData());
    }
}

void ExitWhenReadyIfAsked(platform::TApplication& application) {
    const char* exitWhenReady = std::getenv("PROJECT1_EXIT_WHEN_READY");
    const bool list = exitWhenReady && std::strcmp(exitWhenReady, "list") == 0;
    if (!list && (!exitWhenReady || std::strcmp(exitWhenReady, "1") != 0)) return;
    QTimer::singleShot(0, [&application, list] {
        if (list) PrintVoiceEntries();
        std::printf("ready voices=%d syllables=%d\n", Form1 ? Form1->cbVoicesRu->Count() : -1,
                    static_cast<int>(State.SyllableCount));
        std::fflush(stdout);
        if (QWidget* form = application.MainForm()) form->close();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (app::HasCommandLine(argc, argv)) return app::RunCommandLine(argc, argv);  // no window, no display
    // What is said before the application object exists (no display, or one
    // that cannot be opened) is said in the user's language too.
    std::setlocale(LC_ALL, "");
    platform::LoadTranslations();
    if (!HasDisplay()) {
        std::fputs(platform::NoDisplayMessage("").c_str(), stderr);
        return platform::kNoDisplayStatus;
    }
    // The speech objects made known, and espeak-ng's voices read on a thread
    // of their own from here on, while the toolkit starts (its plugins, the
    // fonts, the style) and the controls are made; the window takes the list
    // when it fills its voice box. Before the application object, so that
    // the reading overlaps all of that.
    RegisterSpeechEngine();
    platform::TApplication application(argc, argv);
    application.Initialize();
    platform::InstallTranslations();  // our texts in the user's language; the window's own stay
    // A Festival voice's first word waits seconds for the voice to load.
    ShowBusyWhileAVoiceLoads(&platform::ShowBusyCursor);
    application.CreateForm<TForm1>();
    ExitWhenReadyIfAsked(application);
    int result = application.Run();
    application.DestroyMainForm();
    ReleaseSharedState();
    return result;
}
