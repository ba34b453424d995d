// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Translations.h"

#include <locale.h>

#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include "platform/ProgramPath.h"

#ifndef PROJECT1_TRANSLATIONS_FROM_PROGRAM
#error "PROJECT1_TRANSLATIONS_FROM_PROGRAM: the installed translations' folder, relative to the program's"
#endif

namespace platform {

namespace {

// "ru" of "ru_RU.UTF-8", "ru_UA@…", "ru"; lower case.
std::string LanguageOf(std::string_view name) {
    std::string language;
    for (char c : name.substr(0, name.find_first_of("_.@"))) {
        language.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return language;
}

Language FromCode(const std::string& language) { return language == "ru" ? Language::Russian : Language::English; }

// The translator this process installed, for a later call to replace. The
// application owns it, so it goes with the application.
QPointer<QTranslator> gInstalled;
// The translator Tr asks before an application has one of ours
// (LoadTranslations), attached to no application; null for English and once
// InstallTranslations has been called.
std::unique_ptr<QTranslator> gLoaded;

constexpr const char* kFileName = "project1_ru.qm";

// project1_ru.qm from the first folder that has it, into `translator`.
bool LoadRussian(QTranslator& translator) {
    for (const std::string& folder : TranslationFolders())
        if (translator.load(QString::fromLatin1(kFileName), QString::fromLocal8Bit(folder))) return true;
    return false;
}

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

Language ChooseLanguage(std::string_view messagesLocale, std::string_view languageList) {
    // gettext: the C locale's messages are the program's own, whatever
    // LANGUAGE says (C.UTF-8 is not C to it, and LANGUAGE counts there).
    if (messagesLocale.empty() || messagesLocale == "C" || messagesLocale == "POSIX") return Language::English;
    if (languageList.empty()) return FromCode(LanguageOf(messagesLocale));
    while (!languageList.empty()) {
        const size_t colon = languageList.find(':');
        const std::string language = LanguageOf(languageList.substr(0, colon));
        if (language == "ru") return Language::Russian;
        if (language == "en") return Language::English;  // the code's own texts
        if (colon == std::string_view::npos) break;
        languageList.remove_prefix(colon + 1);
    }
    return Language::English;
}

Language UserLanguage() {
    const char* locale = ::setlocale(LC_MESSAGES, nullptr);
    const char* list = std::getenv("LANGUAGE");
    return ChooseLanguage(locale ? locale : "C", list ? list : "");
}

std::vector<std::string> TranslationFolders() {
    const std::string program = Folder(ProgramFilePath());
    return {program + "/translations", program + "/" PROJECT1_TRANSLATIONS_FROM_PROGRAM};
}

Language LoadTranslations() {
    gLoaded.reset();
    if (UserLanguage() == Language::English) return Language::English;
    auto translator = std::make_unique<QTranslator>();
    if (!LoadRussian(*translator)) return Language::English;
    gLoaded = std::move(translator);
    return Language::Russian;
}

Language InstallTranslations() {
    gLoaded.reset();
    delete gInstalled.data();  // takes itself out of the application's translators
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || UserLanguage() == Language::English) return Language::English;
    auto translator = std::make_unique<QTranslator>();
    if (!LoadRussian(*translator) || !QCoreApplication::installTranslator(translator.get())) return Language::English;
    translator->setParent(application);
    gInstalled = translator.release();
    return Language::Russian;
}

namespace {

AnsiString Translated(const char* context, const char* text, const char* disambiguation) {
    if (gLoaded) {
        const QString translated = gLoaded->translate(context, text, disambiguation);
        return QStringToAnsi(translated.isEmpty() ? QString::fromUtf8(text) : translated);
    }
    return QStringToAnsi(QCoreApplication::translate(context, text, disambiguation));
}

}  // namespace

AnsiString Tr(const char* context, const char* text, const char* disambiguation) {
    return Translated(context, text, disambiguation);
}

AnsiString TrMarked(const char* context, const char* text) { return Translated(context, text, nullptr); }

namespace {

template <class Char, class Value, class TextOf>
std::basic_string<Char> FillIn(std::basic_string_view<Char> text, std::initializer_list<Value> values, TextOf textOf) {
    std::basic_string<Char> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == Char('%') && i + 1 < text.size() && text[i + 1] >= Char('1') && text[i + 1] <= Char('9')) {
            const size_t index = static_cast<size_t>(text[i + 1] - Char('1'));
            if (index < values.size()) {
                out += textOf(values.begin()[index]);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

AnsiString Fill(std::string_view text, std::initializer_list<FillValue> values) {
    return FillIn(text, values, [](const FillValue& v) -> const std::string& { return v.Text(); });
}

std::u16string Fill(std::u16string_view text, std::initializer_list<std::u16string_view> values) {
    return FillIn(text, values, [](std::u16string_view v) { return v; });
}

}  // namespace platform
