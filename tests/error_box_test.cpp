// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box as users meet it: the program itself on an X display (with
// a window manager, and without one), the real speech engine on the plain
// test sound server, a screen reader on an accessibility bus of the test's
// own. Every box is raised the way a user raises it and answered the way a
// user answers it: real clicks and keys (xdotool, through the X server's
// input), and the screen reader's "Press" action. The program is never told
// anything else.
//
// The table: each row raises one of the boxes a user meets and answers it
// one way; beside it, every way of answering is tried on one box. Each
// answer expects the box up with OK focused and the default, centred on the
// main window (on the screen before there is one) and above it; then, once
// answered, the box gone, no other box, and the next click on the main
// window doing its job. Beside the table: what the main window does
// (nothing) and shows (what it showed) while a box is up, an error raised
// meanwhile, and a close of the main window while a box is up.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/EspeakData.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScreenRect;
using Clock = std::chrono::steady_clock;

// Where a click lands for each control: inside it, in the main window's
// client area.
const std::map<std::string, std::pair<int, int>> kControls = {
    {"Start", {249, 168}},   {"LoadDic", {65, 132}},     {"Создать", {49, 28}},
    {"Показать", {225, 28}}, {"voices", {100, 166}},     {"English text", {100, 222}},
};

// openbox's default theme (Debian's /etc/xdg/openbox/rc.xml, "NLIMC"): the
// close button is the last one in the title bar, its middle this far in from
// the frame's right edge.
constexpr int kCloseButtonFromRight = 11;

struct DisplayKind {
    const char* name;        // "openbox" or "plain"
    const char* variable;    // the environment variable scripts/test names it in
    bool windowManager;
};
std::ostream& operator<<(std::ostream& out, const DisplayKind& kind) { return out << kind.name; }

const DisplayKind kManaged{"openbox", "PROJECT1_TEST_DISPLAY", true};
const DisplayKind kPlain{"plain", "PROJECT1_TEST_PLAIN_DISPLAY", false};

enum class Way { ClickOk, Enter, Space, Escape, TitleBarClose, ScreenReaderPress };

const char* Name(Way way) {
    switch (way) {
        case Way::ClickOk: return "click on OK";
        case Way::Enter: return "Enter";
        case Way::Space: return "Space";
        case Way::Escape: return "Escape";
        case Way::TitleBarClose: return "the title bar's close";
        case Way::ScreenReaderPress: return "the screen reader's press on OK";
    }
    return "?";
}

// The ways a user answers a box; a display without a window manager draws
// no title bar.
std::vector<Way> WaysOfAnswering(const DisplayKind& display) {
    std::vector<Way> ways{Way::ClickOk, Way::Enter, Way::Space, Way::Escape};
    if (display.windowManager) ways.push_back(Way::TitleBarClose);
    ways.push_back(Way::ScreenReaderPress);
    return ways;
}

// One accessibility bus and one screen reader on it for the whole test
// program; the program's session bus is that bus too.
struct ScreenReaderSession {
    testsupport::AccessibilityBus bus;
    std::unique_ptr<testsupport::ScreenReader> reader;
};

ScreenReaderSession* Session(std::string* why) {
    static std::string failure = testsupport::NoAccessibilityBus();
    static std::unique_ptr<ScreenReaderSession> session;
    if (!session && failure.empty()) {
        auto made = std::make_unique<ScreenReaderSession>();
        if (made->bus.Start(&failure)) {
            made->reader = std::make_unique<testsupport::ScreenReader>(made->bus.Address(), PROJECT1_ATSPI_CLIENT);
            session = std::move(made);
        }
    }
    if (why) *why = failure;
    return session.get();
}

class ErrorBoxes;

// A row of the table: a box a user meets.
struct Row {
    const char* name;
    // What the folder holds before the program starts, beside the program
    // and a slogi.txt of two syllables.
    std::function<void(ErrorBoxes&)> prepare;
    // Puts the fault in place and raises the box, the way a user does.
    std::function<void(ErrorBoxes&)> raise;
    // How the box's message begins.
    std::function<std::string(ErrorBoxes&)> message;
    bool atStartUp = false;      // the box comes up while the program starts
    bool noSoundServer = false;  // the program finds no sound server
    const char* locale = nullptr;  // LC_ALL for the program; else C.UTF-8, for the English messages
    bool keepsCount = false;       // the syllable count shown before the box is shown after it
};

// ----------------------------------------------------------------- fixture

class ErrorBoxes {
public:
    ErrorBoxes(std::string display, testsupport::ScreenReader& reader, std::string busAddress)
        : display_(std::move(display)), x_(display_), reader_(reader), bus_(std::move(busAddress)) {}

    testsupport::XDisplay& X() { return x_; }
    std::string File(const std::string& name) const { return folder_->File(name); }
    pid_t Pid() const { return child_ ? child_->Pid() : -1; }
    Window Main() const { return main_; }

    // A fresh folder with the program, its translations beside it (as the
    // build and an installation have them) and a list of two syllables.
    void NewFolder() {
        child_.reset();
        espeakData_.clear();
        brokenLibraries_.clear();
        folder_ = std::make_unique<testsupport::TempDir>();
        std::filesystem::copy_file(PROJECT1_PROGRAM, folder_->File("Project1"));
        std::filesystem::copy(std::filesystem::path(PROJECT1_PROGRAM).parent_path() / "translations",
                              folder_->File("translations"));
        WriteList(2);
    }

    // Starts the program in its folder, as from a desktop whose session has
    // a screen reader's bus: the toolkit finds the display itself.
    void Start(bool soundServer = true, const char* locale = nullptr) {
        main_ = 0;
        output_ = folder_->File("output.txt");
        std::map<std::string, std::string> set = {{"DISPLAY", display_},
                                                  {"DBUS_SESSION_BUS_ADDRESS", bus_},
                                                  {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
        if (!soundServer) set["PULSE_SERVER"] = "unix:" + folder_->File("no-sound-server");
        set["LC_ALL"] = locale ? locale : "C.UTF-8";
        // A cache of the test's own, empty at its first start: the voice list
        // is read through espeak-ng, as on a first start after installing,
        // whatever list another start kept in the user's cache.
        set["XDG_CACHE_HOME"] = folder_->File("cache");
        if (!brokenLibraries_.empty()) set["LD_LIBRARY_PATH"] = brokenLibraries_;
        if (!espeakData_.empty()) {
            set["PROJECT1_ESPEAK_DATA"] = espeakData_;
            set["PROJECT1_FESTIVAL_VOICES"] = "";  // espeak-ng's voices alone
        }
        child_ = std::make_unique<testsupport::ChildProcess>();
        // LANGUAGE too would choose the messages' language over the locale.
        ASSERT_TRUE(child_->Start(
            {folder_->File("Project1")},
            testsupport::EnvironmentWith(set, {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "LANGUAGE"}),
            folder_->Path().string(), output_));
    }

    std::string Log() const {
        return output_.empty() ? "" : "\n--- the program's output:\n" + testsupport::ReadWholeFile(output_);
    }

    // Waits for the main window to be on screen and known to the screen reader.
    void WaitForMain() {
        for (auto end = Clock::now() + 60s; !main_ && Clock::now() < end; std::this_thread::sleep_for(50ms)) {
            ASSERT_TRUE(child_->Running()) << "the program ended" << Log();
            std::vector<Window> found = x_.WindowsOf(Pid(), "Form1");
            if (!found.empty()) main_ = found.front();
        }
        ASSERT_TRUE(main_) << "the main window did not come up" << Log();
        ASSERT_TRUE(WaitForState([](auto& s) { return s["main"] == "1"; }, 30s)) << "the screen reader sees no window";
        std::this_thread::sleep_for(300ms);  // framed and fitted
    }

    void WriteList(int syllables) {
        std::string text;
        for (int i = 0; i < syllables; ++i) text += i % 2 ? "ку\n" : "ба\n";
        testsupport::WriteFile(folder_->File("slogi.txt"), text);
    }
    void RemoveList() { std::filesystem::remove(folder_->File("slogi.txt")); }

    // The program's speech data, for the next Start: a folder of espeak-ng
    // data of its own, the installed data with only these voices and
    // without the files named, and no Festival voice beside them.
    void UseEspeakData(const std::vector<std::string>& voices, const std::vector<std::string>& missing = {}) {
        espeakData_ = folder_->File("espeak-ng-data");
        std::filesystem::create_directory(espeakData_);
        ASSERT_TRUE(testsupport::MakeDataFolder(espeakData_, voices)) << "the installed espeak-ng data was not found";
        for (const std::string& file : missing)
            ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(espeakData_) / file)) << file;
    }
    const std::string& EspeakData() const { return espeakData_; }

    // An empty file of this name first on the program's library path, for
    // the next Start: an installed library broken.
    void BreakLibrary(const std::string& soname) {
        brokenLibraries_ = folder_->File("lib");
        std::filesystem::create_directories(brokenLibraries_);
        testsupport::WriteFile(BrokenLibrary(soname), "");
    }
    std::string BrokenLibrary(const std::string& soname) const { return folder_->File("lib/" + soname); }

    // One start before the test's own, offscreen and ended as soon as it is
    // ready, which keeps the voice list in the test's cache: the next Start
    // takes the list from there without opening espeak-ng.
    void StartOnceForTheCache() {
        const std::string command = "cd '" + folder_->Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY" +
                                    " XDG_CACHE_HOME='" + folder_->File("cache") +
                                    "' QT_QPA_PLATFORM=offscreen PROJECT1_EXIT_WHEN_READY=1 LC_ALL=C.UTF-8 ./Project1" +
                                    " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ASSERT_TRUE(std::filesystem::exists(folder_->File("cache/project1/espeak-ng-voices")))
            << "the first start kept no voice list in the cache";
    }

    void Run(const std::string& command) {
        EXPECT_EQ(std::system(("DISPLAY=" + display_ + " " + command).c_str()), 0) << command;
    }
    // A click on a control of the main window, through the X server's input.
    void Click(const std::string& control) {
        const auto [x, y] = kControls.at(control);
        Run("xdotool mousemove --window " + std::to_string(main_) + " " + std::to_string(x) + " " +
            std::to_string(y) + " click 1");
    }
    void ClickAt(int x, int y) { Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"); }
    // Keys to whatever window has the keyboard, as a keyboard sends them.
    void Keys(const std::string& keys) { Run("xdotool key --delay 30 " + keys); }
    void Type(const std::string& text) { Run("xdotool type --delay 30 '" + text + "'"); }

    testsupport::ScreenReader::Answer State() { return reader_.Ask("state " + std::to_string(Pid())); }
    // The screen reader's "Press" on a button of the box ("box") or the main window ("main").
    testsupport::ScreenReader::Answer Press(const std::string& where, const std::string& caption) {
        return reader_.Ask("press " + std::to_string(Pid()) + " " + where + " " + caption);
    }

    bool WaitForState(const std::function<bool(testsupport::ScreenReader::Answer&)>& done,
                      std::chrono::milliseconds limit, testsupport::ScreenReader::Answer* last = nullptr) {
        testsupport::ScreenReader::Answer state;
        bool ok = false;
        for (auto end = Clock::now() + limit; !ok && Clock::now() < end;) {
            state = State();
            ok = done(state);
            if (!ok) std::this_thread::sleep_for(50ms);
        }
        if (last) *last = state;
        return ok;
    }

    std::vector<Window> Boxes() { return x_.WindowsOf(Pid(), "Project1"); }

    // Waits for an error box; 0 when none came up.
    Window WaitForBox(std::chrono::milliseconds limit = 30s) {
        for (auto end = Clock::now() + limit; Clock::now() < end; std::this_thread::sleep_for(30ms)) {
            std::vector<Window> boxes = Boxes();
            if (!boxes.empty()) return boxes.front();
            if (child_ && !child_->Running()) return 0;
        }
        return 0;
    }

    // The box is up, alone, and ready for an answer: the screen reader finds
    // it active with OK focused and the default, and it sits centred on the
    // main window (on the screen while there is none) and above it.
    void ExpectOneReadyBox(Window box, const std::string& message) {
        EXPECT_EQ(Boxes().size(), 1u) << "more than one box is up";
        testsupport::ScreenReader::Answer state;
        const bool ready = WaitForState(
            [](auto& s) { return s["boxes"] == "1" && s["box.active"] == "1" && s["ok.focused"] == "1"; }, 10s, &state);
        EXPECT_TRUE(ready) << "the box is not ready: " << Describe(state);
        EXPECT_EQ(state["box.title"], "Project1");
        EXPECT_EQ(state["ok.default"], "1") << "OK is not the default button";
        EXPECT_EQ(state["box.text"].substr(0, message.size()), message) << "the box says: " << state["box.text"];

        // Centred once its frame is known, which takes the window manager a
        // moment: wait for it as a user's eye would.
        const ScreenRect under = main_ ? x_.OuterRect(main_).value_or(ScreenRect{}) : x_.Screen();
        std::optional<ScreenRect> outer;
        auto centred = [&] {
            return outer && std::abs(outer->CentreX2() - under.CentreX2()) <= 2 &&
                   std::abs(outer->CentreY2() - under.CentreY2()) <= 2;
        };
        for (auto end = Clock::now() + 3s; Clock::now() < end && !centred(); std::this_thread::sleep_for(30ms))
            outer = x_.OuterRect(box);
        ASSERT_TRUE(outer) << "the box's window is gone";
        EXPECT_TRUE(centred()) << "the box " << *outer << " is not centred on " << (main_ ? "the main window " : "the screen ")
                               << under;
        if (main_) {
            EXPECT_TRUE(x_.IsAbove(box, main_)) << "the box is not above the main window";
        }
    }

    void Answer(Way way, Window box) {
        switch (way) {
            case Way::ClickOk: {
                testsupport::ScreenReader::Answer state = State();
                const int x = std::atoi(state["ok.x"].c_str()) + std::atoi(state["ok.w"].c_str()) / 2;
                const int y = std::atoi(state["ok.y"].c_str()) + std::atoi(state["ok.h"].c_str()) / 2;
                const std::optional<ScreenRect> client = x_.ClientRect(box);
                ASSERT_TRUE(client && client->Contains(x, y)) << "OK is not inside the box: " << Describe(state);
                ClickAt(x, y);
                break;
            }
            case Way::Enter: Keys("Return"); break;
            case Way::Space: Keys("space"); break;
            case Way::Escape: Keys("Escape"); break;
            case Way::TitleBarClose: {
                const std::optional<ScreenRect> outer = x_.OuterRect(box);
                ASSERT_TRUE(outer);
                ClickAt(outer->Right() - kCloseButtonFromRight, outer->y + static_cast<int>(x_.FrameExtents(box)[2]) / 2);
                break;
            }
            case Way::ScreenReaderPress: {
                testsupport::ScreenReader::Answer done = Press("box", "OK");
                EXPECT_EQ(done["ok"], "1") << done["error"];
                break;
            }
        }
    }

    // The box went, and no other came after it.
    void ExpectAnswered() {
        bool gone = false;
        for (auto end = Clock::now() + 10s; !gone && Clock::now() < end; std::this_thread::sleep_for(30ms))
            gone = Boxes().empty();
        ASSERT_TRUE(gone) << "the box is still up" << Log();
        for (auto end = Clock::now() + 400ms; Clock::now() < end; std::this_thread::sleep_for(50ms))
            ASSERT_TRUE(Boxes().empty()) << "another box came up: " << Describe(State());
        EXPECT_EQ(State()["boxes"], "0");
    }

    // The loop goes on: "LoadDic" reads the list as it is now.
    void ExpectLoadDicWorks(int syllables) {
        WriteList(syllables);
        Click("LoadDic");
        testsupport::ScreenReader::Answer state;
        EXPECT_TRUE(WaitForState([&](auto& s) { return s["label1"] == std::to_string(syllables); }, 15s, &state))
            << "LoadDic did not show the new count: " << Describe(state) << Log();
    }

    static std::string Describe(testsupport::ScreenReader::Answer state) {
        std::string text;
        for (const auto& [key, value] : state) text += " " + key + "=\"" + value + "\"";
        return text;
    }

    bool Running() { return child_ && child_->Running(); }
    std::optional<int> WaitForEnd(std::chrono::milliseconds limit) { return child_->Wait(limit); }

private:
    std::string display_;
    testsupport::XDisplay x_;
    testsupport::ScreenReader& reader_;
    std::string bus_;
    std::unique_ptr<testsupport::TempDir> folder_;
    std::unique_ptr<testsupport::ChildProcess> child_;
    std::string output_;
    std::string espeakData_;       // none: the installed data
    std::string brokenLibraries_;  // LD_LIBRARY_PATH when not empty
    Window main_ = 0;
};

std::string ListPath(ErrorBoxes& t) { return "Cannot open file \"" + t.File("slogi.txt") + "\". "; }

// A row's raising: the list becomes these bytes, and "LoadDic" is clicked.
std::function<void(ErrorBoxes&)> LoadDicOf(std::string bytes) {
    return [bytes](ErrorBoxes& t) {
        testsupport::WriteFile(t.File("slogi.txt"), bytes);
        t.Click("LoadDic");
    };
}

// A row's message: the box's fixed text for the list, then `reason`.
std::function<std::string(ErrorBoxes&)> ListMessage(std::string reason) {
    return [reason](ErrorBoxes& t) { return ListPath(t) + reason; };
}

// What the box says under a CP1251 locale of a list whose line 2 is not
// CP1251 text.
const char* const kNotCp1251OnLine2 =
    "Это не текст в кодировке CP1251, кодировке текущей локали: строка 2 в ней не читается. Преобразуйте файл в "
    "CP1251 командой iconv и снова нажмите LoadDic.";

const std::vector<Row> kRows = {
    {"StartUpWithoutList", [](ErrorBoxes& t) { t.RemoveList(); }, [](ErrorBoxes& t) { t.Start(); }, ListPath, true},
    {"LoadDicWithListGone", nullptr,
     [](ErrorBoxes& t) {
         t.RemoveList();
         t.Click("LoadDic");
     },
     ListPath},
    {"CreateOnEmptyList", nullptr,
     [](ErrorBoxes& t) {
         testsupport::WriteFile(t.File("slogi.txt"), "");
         t.Click("LoadDic");
         ASSERT_TRUE(t.WaitForState([](auto& s) { return s["label1"] == "0"; }, 15s)) << "the empty list was not loaded";
         t.Click("Создать");
     },
     [](ErrorBoxes&) { return std::string("List index out of bounds (0)"); }},
    {"BackspaceInVoiceList", nullptr,
     [](ErrorBoxes& t) {
         t.Click("voices");
         t.Keys("End BackSpace");
     },
     [](ErrorBoxes&) { return std::string("List index out of bounds (-1)"); }},
    {"StartWithFileBlocked", [](ErrorBoxes& t) { std::filesystem::create_directory(t.File("test0.wav")); },
     [](ErrorBoxes& t) { t.Click("Start"); },
     [](ErrorBoxes& t) { return "Cannot create the recording file \"" + t.File("test0.wav") + "\""; }},
    {"CreateWithoutSoundServer", nullptr, [](ErrorBoxes& t) { t.Click("Создать"); },
     [](ErrorBoxes&) { return std::string("No sound server answered: "); }, false, true},
    // ба and ку in CP1251, under a Russian UTF-8 locale: the list it had
    // stays, and the box gives its fixed text as it is and then the reason and
    // the remedy in Russian.
    {"LoadDicOfACp1251List", nullptr, LoadDicOf("\xE1\xE0\n\xEA\xF3\n"),
     ListMessage("Это не текст в кодировке UTF-8, кодировке текущей локали: строка 1 в ней не читается. Если файл в "
                 "кириллической кодировке Windows (CP1251), преобразуйте его командой iconv -f CP1251 -t UTF-8 и "
                 "снова нажмите LoadDic."),
     false, false, "ru_RU.UTF-8", true},
    // Under a CP1251 Russian locale, a list with a byte CP1251 has no letter
    // for (0x98) on its second line: the box shows the fixed text as it is,
    // and the reason and the remedy, which the program holds as CP1251
    // bytes, read right.
    {"LoadDicOfAListNotInCp1251", nullptr, LoadDicOf("\xE1\xE0\n\x98\n"), ListMessage(kNotCp1251OnLine2), false, false,
     "ru_RU.CP1251", true},
    // Under a CP1251 Russian locale, a UTF-8 list with a letter CP1251 has no
    // place for (ә, U+04D9) on its second line: refused in the same words as
    // any list that is not CP1251 text, the count it had kept.
    {"LoadDicOfAUtf8ListNotFittingCp1251", nullptr, LoadDicOf("ба\nзә\n"), ListMessage(kNotCp1251OnLine2), false,
     false, "ru_RU.CP1251", true},
    // The voices are read while the program starts, but espeak-ng's data
    // cannot be loaded (an install broken short of its phoneme table): the
    // start-up stops at the voices with the box naming the data's folder,
    // and the window still opens.
    {"StartUpWithBrokenVoiceData", [](ErrorBoxes& t) { t.UseEspeakData({"gmw/en", "zle/ru"}, {"phontab"}); },
     [](ErrorBoxes& t) { t.Start(); },
     [](ErrorBoxes& t) { return "The speech engine espeak-ng cannot read its data in \"" + t.EspeakData() + "\""; },
     true},
    // espeak-ng's library broken, or PulseAudio's, which espeak-ng needs: the
    // start-up stops at the voices, the box naming the broken file and the
    // package to reinstall, and the window still opens.
    {"StartUpWithBrokenSpeechLibrary", [](ErrorBoxes& t) { t.BreakLibrary("libespeak-ng.so.1"); },
     [](ErrorBoxes& t) { t.Start(); },
     [](ErrorBoxes& t) {
         return "The library libespeak-ng.so.1 cannot be opened: " + t.BrokenLibrary("libespeak-ng.so.1") +
                ": file too short. Reinstall the package libespeak-ng1.";
     },
     true},
    {"StartUpWithBrokenSoundLibrary", [](ErrorBoxes& t) { t.BreakLibrary("libpulse.so.0"); },
     [](ErrorBoxes& t) { t.Start(); },
     [](ErrorBoxes& t) {
         return "The library libespeak-ng.so.1 cannot be opened: " + t.BrokenLibrary("libpulse.so.0") +
                ": file too short. Reinstall the package libpulse0.";
     },
     true},
    // The same broken espeak-ng after a start that took its list from the
    // cache: the window comes up without opening espeak-ng, and the first
    // word says what the start-up would have said.
    {"CreateWithBrokenSpeechLibraryAfterACachedStart",
     [](ErrorBoxes& t) {
         t.StartOnceForTheCache();
         t.BreakLibrary("libespeak-ng.so.1");
     },
     [](ErrorBoxes& t) { t.Click("Создать"); },
     [](ErrorBoxes& t) {
         return "The library libespeak-ng.so.1 cannot be opened: " + t.BrokenLibrary("libespeak-ng.so.1") +
                ": file too short. Reinstall the package libespeak-ng1.";
     }},
    // One voice installed: there is no second entry to start with.
    {"StartUpWithOneVoice", [](ErrorBoxes& t) { t.UseEspeakData({"zle/ru"}); }, [](ErrorBoxes& t) { t.Start(); },
     [](ErrorBoxes&) { return std::string("List index out of bounds (-1)"); }, true},
};

// Each test runs on one display: skipped when it, the sound server or the
// screen reader's bus is not there.
template <class Param>
class OnDisplay : public ::testing::TestWithParam<Param> {
protected:
    void StartOn(const DisplayKind& kind) {
        const char* display = std::getenv(kind.variable);
        if (!display || !*display)
            GTEST_SKIP() << "needs the " << kind.name << " display in " << kind.variable << " (scripts/test)";
        NEEDS_SOUND_SERVER();
        ASSERT_TRUE(testsupport::HasTool("xdotool")) << "xdotool is missing (scripts/setup-deps --test)";
        ASSERT_EQ(testsupport::HasWindowManager(display), kind.windowManager)
            << display << (kind.windowManager ? " has no window manager" : " has a window manager");
        std::string why;
        ScreenReaderSession* session = Session(&why);
        ASSERT_TRUE(session) << "no screen reader's bus: " << why;
        t = std::make_unique<ErrorBoxes>(display, *session->reader, session->bus.Address());
        ASSERT_TRUE(t->X().Open()) << "cannot open the display " << display;
    }

    std::unique_ptr<ErrorBoxes> t;
};

// ------------------------------------------------------------------ the table

// Raises the row's box (starting the program first unless it is up already,
// or the box comes at start-up), expects it ready, answers it `way` and
// expects it gone, no other after it and the program going on: "LoadDic"
// loads a list of `syllables`.
void RaiseAndAnswer(ErrorBoxes& t, const Row& row, Way way, bool programUp, int syllables) {
    SCOPED_TRACE(std::string(row.name) + " answered by " + Name(way));
    if (!programUp) {
        t.NewFolder();
        if (row.prepare) row.prepare(t);
        if (!row.atStartUp) {
            t.Start(!row.noSoundServer, row.locale);
            ASSERT_NO_FATAL_FAILURE(t.WaitForMain());
        }
    }
    const std::string countBefore = row.atStartUp ? "" : t.State()["label1"];
    ASSERT_NO_FATAL_FAILURE(row.raise(t));
    const Window box = t.WaitForBox();
    ASSERT_TRUE(box) << "no box came up" << t.Log();
    ASSERT_NO_FATAL_FAILURE(t.ExpectOneReadyBox(box, row.message(t)));
    ASSERT_NO_FATAL_FAILURE(t.Answer(way, box));
    ASSERT_NO_FATAL_FAILURE(t.ExpectAnswered());
    if (row.keepsCount) {
        EXPECT_FALSE(countBefore.empty());
        EXPECT_EQ(t.State()["label1"], countBefore) << "the count changed with a list that was refused";
    }
    if (row.atStartUp) {
        ASSERT_NO_FATAL_FAILURE(t.WaitForMain());
    }
    ASSERT_NO_FATAL_FAILURE(t.ExpectLoadDicWorks(syllables));
    ASSERT_TRUE(t.Running()) << t.Log();
}

// Each box a user meets, raised once and answered once. How a box is
// answered does not depend on what raised it (one box serves them all), so
// the rows share the ways out among them, the row's place in the table
// picking its way: every way is met at start-up or later, with a main
// window or without, across the rows, on each display.
class EachBox : public OnDisplay<std::tuple<DisplayKind, size_t>> {};

TEST_P(EachBox, ComesUpReadyAndItsAnswerLetsTheLoopGoOn) {
    const auto& [kind, index] = GetParam();
    StartOn(kind);
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<Way> ways = WaysOfAnswering(kind);
    RaiseAndAnswer(*t, kRows[index], ways[index % ways.size()], false, 3);
}

std::string EachBoxName(const ::testing::TestParamInfo<std::tuple<DisplayKind, size_t>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + kRows[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Boxes, EachBox,
                         ::testing::Combine(::testing::Values(kManaged, kPlain),
                                            ::testing::Range<size_t>(0, kRows.size())),
                         EachBoxName);

// Every way of answering, one after another on the box of one error in one
// program: "LoadDic" with the list gone, raised again after each answer.
class EveryWay : public OnDisplay<DisplayKind> {};

TEST_P(EveryWay, AnswersTheBoxAndTheLoopGoesOn) {
    StartOn(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    const Row& row = kRows.at(1);
    ASSERT_STREQ(row.name, "LoadDicWithListGone");
    int syllables = 3;  // each answer is followed by a list of a length of its own
    bool programUp = false;
    for (Way way : WaysOfAnswering(GetParam())) {
        ASSERT_NO_FATAL_FAILURE(RaiseAndAnswer(*t, row, way, programUp, syllables++));
        programUp = true;
    }
}

INSTANTIATE_TEST_SUITE_P(On, EveryWay, ::testing::Values(kManaged, kPlain),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                             return std::string(info.param.name);
                         });

// Under a CP1251 locale a UTF-8 list (the shipped one is UTF-8) is read as
// UTF-8, at start-up (with a byte-order mark) and by "LoadDic" (without): the
// count is its lines', and the word "Создать" makes and "Показать" shows, as
// the screen reader reads it, is made of its syllables.
class Utf8ListUnderCp1251 : public OnDisplay<DisplayKind> {
protected:
    void ExpectWord(const std::string& count, const std::string& word) {
        testsupport::ScreenReader::Answer state;
        EXPECT_TRUE(t->WaitForState([&](auto& s) { return s["label1"] == count; }, 15s, &state))
            << ErrorBoxes::Describe(state) << t->Log();
        t->Click("Создать");
        t->Click("Показать");
        EXPECT_TRUE(t->WaitForState([&](auto& s) { return s["label2"] == word; }, 30s, &state))
            << ErrorBoxes::Describe(state) << t->Log();
    }
};

TEST_P(Utf8ListUnderCp1251, IsReadAtStartUpAndByLoadDic) {
    StartOn(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    t->NewFolder();
    testsupport::WriteFile(t->File("slogi.txt"), "\xEF\xBB\xBFжю\n");
    t->Start(true, "ru_RU.CP1251");
    ASSERT_NO_FATAL_FAILURE(t->WaitForMain());
    ASSERT_NO_FATAL_FAILURE(ExpectWord("1", "жюжюжю"));
    testsupport::WriteFile(t->File("slogi.txt"), "мё\nмё\n");
    t->Click("LoadDic");
    ASSERT_NO_FATAL_FAILURE(ExpectWord("2", "мёмёмё"));
    EXPECT_TRUE(t->Running()) << t->Log();
}

INSTANTIATE_TEST_SUITE_P(On, Utf8ListUnderCp1251, ::testing::Values(kManaged),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------- while a box is up

class WhileABoxIsUp : public OnDisplay<DisplayKind> {
protected:
    // The program with its list loaded and the word shown, then the list
    // gone and "LoadDic" clicked: its box is up.
    Window LoadDicBox() {
        t->NewFolder();
        t->Start();
        t->WaitForMain();
        if (HasFatalFailure()) return 0;
        EXPECT_TRUE(t->WaitForState([](auto& s) { return s["label1"] == "2"; }, 15s));
        t->Click("Показать");
        EXPECT_TRUE(t->WaitForState([](auto& s) { return s["label2"] == "алюмо гидри<д"; }, 15s));
        t->RemoveList();
        t->Click("LoadDic");
        const Window box = t->WaitForBox();
        EXPECT_TRUE(box) << "no box came up" << t->Log();
        if (box) t->ExpectOneReadyBox(box, ListPath(*t));
        return box;
    }

    // Pixels of the main window's own area that differ between two grabs,
    // leaving out the part `covered` hides; a few of them described.
    static int DifferingPixels(const testsupport::ScreenImage& a, const testsupport::ScreenImage& b,
                               const ScreenRect& covered, std::string* where) {
        int count = 0;
        for (int y = a.area.y; y < a.area.Bottom(); ++y)
            for (int x = a.area.x; x < a.area.Right(); ++x) {
                if (covered.Contains(x, y) || a.At(x, y) == b.At(x, y)) continue;
                if (++count <= 8) *where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        return count;
    }
};

TEST_P(WhileABoxIsUp, TheMainWindowTakesNoInputAndKeepsItsLook) {
    StartOn(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    t->NewFolder();
    t->Start();
    ASSERT_NO_FATAL_FAILURE(t->WaitForMain());
    ASSERT_TRUE(t->WaitForState([](auto& s) { return s["label1"] == "2"; }, 15s));
    t->Click("Показать");
    ASSERT_TRUE(t->WaitForState([](auto& s) { return s["label2"] == "алюмо гидри<д"; }, 15s));

    // The look without a box: "LoadDic" clicked (the pointer stays on it),
    // as it will be for the box.
    t->Click("LoadDic");
    std::this_thread::sleep_for(500ms);
    const std::optional<ScreenRect> area = t->X().ClientRect(t->Main());
    ASSERT_TRUE(area);
    const std::optional<testsupport::ScreenImage> without = t->X().Grab(*area);
    ASSERT_TRUE(without);

    t->RemoveList();
    t->Click("LoadDic");
    const Window box = t->WaitForBox();
    ASSERT_TRUE(box) << "no box came up" << t->Log();
    ASSERT_NO_FATAL_FAILURE(t->ExpectOneReadyBox(box, ListPath(*t)));
    std::this_thread::sleep_for(300ms);
    const std::optional<testsupport::ScreenImage> with = t->X().Grab(*area);
    ASSERT_TRUE(with);
    const std::optional<ScreenRect> covered = t->X().OuterRect(box);
    ASSERT_TRUE(covered);
    std::string where;
    EXPECT_EQ(DifferingPixels(*without, *with, *covered, &where), 0)
        << "the main window looks different with the box up, at" << where;

    // Clicks and keys on the main window do nothing: "Создать" would empty
    // the word, "Показать" show it again, the text box take the letters.
    t->WriteList(5);
    t->Click("Создать");
    t->Click("Показать");
    t->Click("English text");
    t->Type("xyz");
    t->Keys("BackSpace Delete");
    std::this_thread::sleep_for(500ms);
    testsupport::ScreenReader::Answer state = t->State();
    EXPECT_EQ(state["label2"], "алюмо гидри<д") << "a click reached the main window";
    EXPECT_EQ(state["edit.eng"], "Mather") << "keys reached the main window";
    EXPECT_EQ(state["label1"], "2");
    // The box is still up, above the main window and ready for its answer.
    EXPECT_EQ(t->Boxes().size(), 1u);
    EXPECT_TRUE(t->X().IsAbove(box, t->Main())) << "the box went under the main window";
    EXPECT_TRUE(t->WaitForState([](auto& s) { return s["box.active"] == "1" && s["ok.focused"] == "1"; }, 10s))
        << "the box did not get the keys back: " << ErrorBoxes::Describe(t->State());
    t->Keys("Return");
    ASSERT_NO_FATAL_FAILURE(t->ExpectAnswered());
    state = t->State();
    EXPECT_EQ(state["label2"], "алюмо гидри<д") << "a click held back ran after the box";
    EXPECT_EQ(state["edit.eng"], "Mather") << "keys held back reached the main window after the box";
    ASSERT_NO_FATAL_FAILURE(t->ExpectLoadDicWorks(4));
}

TEST_P(WhileABoxIsUp, AnErrorRaisedMeanwhileGetsItsBoxOnceTheFirstIsAnswered) {
    StartOn(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    const Window first = LoadDicBox();
    if (HasFailure()) return;
    // A screen reader presses "LoadDic" in the main window: its handler runs
    // (the toolkit's accessibility acts on the control itself, as behind any
    // box) and fails the same way.
    testsupport::ScreenReader::Answer done = t->Press("main", "LoadDic");
    ASSERT_EQ(done["ok"], "1") << done["error"];
    // Never two at once: the first box stays alone.
    for (auto end = Clock::now() + 1500ms; Clock::now() < end; std::this_thread::sleep_for(50ms))
        ASSERT_EQ(t->Boxes(), std::vector<Window>{first}) << "a second box came up beside the first";
    t->Keys("Return");
    // Never none: the second comes once the first is answered.
    Window second = 0;
    for (auto end = Clock::now() + 15s; !second && Clock::now() < end; std::this_thread::sleep_for(30ms)) {
        const std::vector<Window> boxes = t->Boxes();
        ASSERT_LE(boxes.size(), 1u) << "two boxes at once";
        if (boxes.size() == 1 && boxes.front() != first) second = boxes.front();
    }
    ASSERT_TRUE(second) << "the error raised meanwhile got no box" << t->Log();
    ASSERT_NO_FATAL_FAILURE(t->ExpectOneReadyBox(second, ListPath(*t)));
    t->Keys("Escape");
    ASSERT_NO_FATAL_FAILURE(t->ExpectAnswered());
    ASSERT_NO_FATAL_FAILURE(t->ExpectLoadDicWorks(4));
}

// Only where a window manager runs: without one nothing closes a window, so
// the case is not made there (rather than a skip on every run).
class WhileABoxIsUpOnAManagedDisplay : public WhileABoxIsUp {};

TEST_P(WhileABoxIsUpOnAManagedDisplay, ClosingTheMainWindowEndsTheProgram) {
    StartOn(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    const Window box = LoadDicBox();
    if (HasFailure()) return;
    // The close button in the main window's title bar.
    const std::optional<ScreenRect> outer = t->X().OuterRect(t->Main());
    ASSERT_TRUE(outer);
    t->ClickAt(outer->Right() - kCloseButtonFromRight,
               outer->y + static_cast<int>(t->X().FrameExtents(t->Main())[2]) / 2);
    const std::optional<int> status = t->WaitForEnd(30s);
    ASSERT_TRUE(status) << "the program is still running after its window was closed" << t->Log();
    EXPECT_EQ(testsupport::DescribeWaitStatus(*status), "exit status 0") << t->Log();
    (void)box;  // shut with the window
}

INSTANTIATE_TEST_SUITE_P(On, WhileABoxIsUp, ::testing::Values(kManaged, kPlain),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(On, WhileABoxIsUpOnAManagedDisplay, ::testing::Values(kManaged),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                             return std::string(info.param.name);
                         });

// A busy machine's window manager may frame a box seconds after it comes up:
// the box is centred once framed, however late. The display's openbox is
// held (SIGSTOP) while a screen reader's press on "LoadDic" raises the box,
// for longer than the box first looks for its frame, and then let go.
// The openbox serving `display`: the process of that name with that DISPLAY
// in its environment.
pid_t WindowManagerOf(const std::string& display) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream comm(entry.path() / "comm"), environment(entry.path() / "environ");
        std::string command;
        std::getline(comm, command);
        if (command != "openbox") continue;
        const std::string variables((std::istreambuf_iterator<char>(environment)), {});
        if ((std::string(1, '\0') + variables).find(std::string("\0DISPLAY=", 9) + display + '\0') != std::string::npos)
            return static_cast<pid_t>(std::stol(name));
    }
    return -1;
}

class OnAManagedDisplay : public OnDisplay<DisplayKind> {};

TEST_P(OnAManagedDisplay, ABoxFramedLateIsCentredOnceFramed) {
    StartOn(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    t->NewFolder();
    t->Start();
    ASSERT_NO_FATAL_FAILURE(t->WaitForMain());
    ASSERT_TRUE(t->WaitForState([](auto& s) { return s["label1"] == "2"; }, 15s)) << t->Log();
    const pid_t windowManager = WindowManagerOf(std::getenv(GetParam().variable));
    ASSERT_GT(windowManager, 0) << "the display's openbox is not found";
    t->RemoveList();
    ASSERT_EQ(::kill(windowManager, SIGSTOP), 0);
    struct LetGo {
        pid_t pid;
        ~LetGo() { ::kill(pid, SIGCONT); }
    } letGo{windowManager};
    testsupport::ScreenReader::Answer done = t->Press("main", "LoadDic");
    ASSERT_EQ(done["ok"], "1") << done["error"];
    std::this_thread::sleep_for(4500ms);  // beyond the box's first 3 s of looking often
    ASSERT_EQ(::kill(windowManager, SIGCONT), 0);
    const Window box = t->WaitForBox();
    ASSERT_TRUE(box) << "no box came up" << t->Log();
    ASSERT_NO_FATAL_FAILURE(t->ExpectOneReadyBox(box, ListPath(*t)));
    t->Keys("Return");
    ASSERT_NO_FATAL_FAILURE(t->ExpectAnswered());
}

INSTANTIATE_TEST_SUITE_P(On, OnAManagedDisplay, ::testing::Values(kManaged),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
