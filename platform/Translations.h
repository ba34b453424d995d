// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own texts in the user's language, through Qt's translation
// system: English as written in the code, Russian from project1_ru.qm.
//
// A text of ours is marked where it is written, as a whole sentence with
// %1-style places for its values:
//
//     throw platform::Exception(platform::Fill(
//         platform::Tr("Words", "The word list \"%1\" is too large for memory"), {path}));
//
// lupdate finds every Tr call (the build passes it -tr-function-alias
// translate+=Tr) and keeps its text in translations/project1_ru.ts under the
// context given, which names a topic ("SyllableList", "Words", "Speech",
// "Recording", "CommandLine", "Window"), never a file or a class, so that
// code moved from one file to another keeps its translations. The context
// and the text must be string literals, or lupdate does not see the call.
//
// Texts the window's design fixes ("List index out of bounds (%d)", "Cannot
// open file "%s". %s", the captions), option names, what is written to
// words.tsv and set.json, and the system's own reasons are never marked.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiText.h"

namespace platform {

enum class Language { English, Russian };

// The language of the program's texts as gettext chooses one for a program
// that has English and Russian: `messagesLocale` is the LC_MESSAGES locale in
// force as setlocale reports it ("ru_RU.UTF-8"; "C" when the environment
// names none, or one that is not installed), `languageList` the LANGUAGE
// variable ("de:ru"), empty when it is not set. Under the C or POSIX locale
// LANGUAGE is passed over and the texts are English; otherwise its first
// entry in English or Russian decides, and entries in other languages are
// skipped (a list of only those gives English, as gettext falls back to the
// untranslated texts); with no LANGUAGE the locale's own language decides.
// Russian for "ru" ("ru", "ru_RU", "ru_UA.UTF-8"), English for anything else.
Language ChooseLanguage(std::string_view messagesLocale, std::string_view languageList);

// ChooseLanguage for this process: its LC_MESSAGES locale (the program has
// called setlocale(LC_ALL, "") by then) and $LANGUAGE.
Language UserLanguage();

// The folders searched for the translation, in order: "translations" beside
// the program (the build tree), then the installed one under the prefix,
// found from the program's real path (lib/project1/Project1 →
// share/project1/translations).
std::vector<std::string> TranslationFolders();

// Puts the texts of UserLanguage() in force for the application, which owns
// the translator: Russian installs project1_ru.qm, English installs nothing.
// Replaces what an earlier call, or LoadTranslations, put in force. Returns the language now in
// force: English too when there is no application object yet or the Russian
// file cannot be found or read, for then the texts are the code's own.
Language InstallTranslations();

// Loads the texts of UserLanguage() for the time before an application
// object exists, which InstallTranslations needs: the window's entry says it
// has no display before it makes one, and the toolkit fails to open one
// while the object is being made. Tr gives these texts until
// InstallTranslations is called; the program must have called
// setlocale(LC_ALL, "") first. Returns the language loaded (English when the
// Russian file cannot be found or read).
Language LoadTranslations();

// The translation of `text` (English, as written in the code) under
// `context`, as the locale's 8-bit text, like every string the program
// holds; `text` itself when no translation is in force or it has none. The
// translation in force is the application's (InstallTranslations), else
// until that is called the one LoadTranslations loaded.
// `disambiguation` tells apart two uses of the same English text that
// translate differently (a string literal, or lupdate does not see it).
AnsiString Tr(const char* context, const char* text, const char* disambiguation = nullptr);

// Tr for a text kept in a table and marked where it stands with
// QT_TRANSLATE_NOOP(context, text), so that lupdate still reads it there
// (the command line's options): the same translation, `context` the same
// literal as the mark's.
AnsiString TrMarked(const char* context, const char* text);

// An integer put into a text in decimal; a char is a letter, not a number.
template <class T>
concept FillNumber = std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>;

// A value put into a text: 8-bit text as it is (a path stays byte for byte,
// whether or not it is text in the locale's encoding), or an integer.
class FillValue {
public:
    FillValue(std::string_view text) : text_(text) {}
    FillValue(const std::string& text) : text_(text) {}
    FillValue(const char* text) : text_(text) {}
    template <FillNumber Integer>
    FillValue(Integer number) : text_(std::to_string(number)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// `text` with each %1 … %9 replaced by the value of that number, in one pass
// (a value's own "%2" stays as it is); a % followed by anything else, or by
// a number with no value, stays as it is.
AnsiString Fill(std::string_view text, std::initializer_list<FillValue> values);

// The same for UTF-16 text, as the speech engine's descriptions are.
std::u16string Fill(std::u16string_view text, std::initializer_list<std::u16string_view> values);

}  // namespace platform
