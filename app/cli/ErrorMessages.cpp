// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/ErrorMessages.h"

#include <cstring>

#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/Translations.h"
#include "speech/InstalledVoices.h"
#include "speech/WordAudio.h"
#include "words/RealWordFilter.h"
#include "words/WordSource.h"

namespace app {
namespace {

using platform::Fill;
using platform::Tr;
using speech::LevelTarget;

const char* OptionOf(LevelTarget::Kind kind) { return kind == LevelTarget::Kind::Loudness ? "--loudness" : "--peak"; }
const char* UnitOf(LevelTarget::Kind kind) { return kind == LevelTarget::Kind::Loudness ? "LUFS" : "dBFS"; }

std::string NoLevel(const speech::ENoLevelForTarget& e) {
    if (e.Kind() == LevelTarget::Kind::Loudness)
        return Fill(Tr("Recording",
                       "The word \"%1\" has no loudness to bring to --loudness: it is silent or shorter than the 400 "
                       "ms a loudness measure needs; lengthen the files with --pad, or use --peak"),
                    {e.Word()});
    return Fill(
        Tr("Recording", "The word \"%1\" is silent: it has no peak to bring to --peak; give it a --volume above 0"),
        {e.Word()});
}

std::string WouldClip(const speech::ESetWouldClip& e) {
    const LevelTarget::Kind kind = e.Target().kind;
    //: %1 the option (--loudness, --peak) and %2 its value, %3 the word and %4 its number in the set,
    //: %5 the unit (LUFS, dBFS), %6 the highest value the whole set takes.
    return Fill(Tr("Recording",
                   "%1 %2: the word \"%3\" (number %4) would clip at %2 %5; the highest target this set takes is "
                   "%6 %5, so no file was written"),
                {OptionOf(kind), platform::ForPeople(platform::ShortestDecimalText(e.Target().value)), e.Word(),
                 e.Number(), UnitOf(kind), platform::ForPeople(platform::DecimalText(e.HighestTarget(), 1))});
}

std::string NoDefaultVoice(const speech::ENoDefaultVoice& e) {
    //: %1 the one voice's name, %2 its id.
    return Fill(Tr("Speech",
                   "no voice to take without --voice: the default is the Russian voice (ru), or where it is not "
                   "installed the second installed voice (the one the window starts with), and the only voice "
                   "installed is %1 (%2); name a voice with --voice (--list-voices lists them)"),
                {e.Name(), e.Id()});
}

std::string UnknownVoice(const speech::EUnknownVoice& e) {
    if (e.Closest().empty())
        //: %1 the voice asked for.
        return Fill(Tr("Speech", "there is no voice called \"%1\": no voice is installed"), {e.Wanted()});
    //: %1 the voice asked for, %2 the closest voices: "Russian (zle/ru), Russian (Latvia) (zle/ru-LV), ...".
    return Fill(Tr("Speech", "there is no voice called \"%1\"; the closest are %2 (--list-voices lists them all)"),
                {e.Wanted(), e.Closest()});
}

std::string UnknownVariant(const speech::EUnknownVariant& e) {
    //: %1 the voice asked for ("ru+f9"), %2 the variant in it ("f9").
    return Fill(Tr("Speech",
                   "\"%1\": there is no voice variant called \"%2\" (--list-voices --variants lists them; a "
                   "variant is written after the voice and a +, as in ru+f3)"),
                {e.Wanted(), e.Variant()});
}

std::string VariantNotTaken(const speech::EVariantNotTaken& e) {
    //: %1 the voice's name, %2 its id, %3 the variant asked for ("f3").
    return Fill(Tr("Speech",
                   "the voice %1 (%2) takes no variant, so not \"%3\": variants are for espeak-ng's voices "
                   "(--list-voices shows each voice's engine, --list-voices --variants the variants); choose an "
                   "espeak-ng voice with --voice, or leave the variant out"),
                {e.Name(), e.Id(), e.Variant()});
}

std::string NoDictionary(const words::ENoSpellingDictionary& e) {
    const bool package = !e.Package().empty();
    //: %1 a language ("ru") or a dictionary's name, %2 the folders looked in, %3 a Debian package.
    const std::string text =
        e.ByLanguage() ? (package ? Tr("Words",
                                       "No spelling dictionary for the language \"%1\" is installed (looked in %2); "
                                       "install the package %3")
                                  : Tr("Words",
                                       "No spelling dictionary for the language \"%1\" is installed (looked in %2); "
                                       "give the path to its .dic file with --dictionary"))
                       : (package ? Tr("Words",
                                       "No spelling dictionary \"%1\" is installed (looked in %2); install the "
                                       "package %3")
                                  : Tr("Words",
                                       "No spelling dictionary \"%1\" is installed (looked in %2); give the path to "
                                       "its .dic file with --dictionary"));
    return Fill(text, {e.Asked(), e.Folders(), e.Package()});
}

// The syllable list's line that made a word runaway, with the remedy on the
// command line: the list is read again by the next run, not loaded.
std::string RunawayLine(const std::string& listPath) {
    if (listPath.empty())
        return Tr("SyllableList",
                  "A line of the syllable list is much longer than a syllable: put one syllable on each line.");
    return Fill(Tr("SyllableList",
                   "A line of the syllable list \"%1\" is much longer than a syllable: put one syllable on each line."),
                {listPath});
}

std::string TooLongToSpeak(const words::ETooLongToSpeak& e) {
    if (e.Source().kind != words::WordSource::Kind::SyllableList) return e.what();
    //: %1 bytes in the word, %2 the most characters spoken; %3 the sentence about the list's line.
    return Fill(Tr("Words", "The word is too long to speak (%1 bytes; at most %2 characters are spoken). %3"),
                {e.Bytes(), e.MaxCharacters(), RunawayLine(e.Source().listPath)});
}

std::string TooLargeForMemory(const words::ETooLargeForMemory& e) {
    //: %1 bytes in the word; %2 the sentence about the list's line.
    return Fill(Tr("Words", "Not enough memory for a word of %1 bytes. %2"), {e.Bytes(), RunawayLine(e.ListPath())});
}

// The window's box has its fixed English text for a file it cannot open;
// here it is said in the user's language.
std::string CannotOpen(const platform::EFOpenError& e) {
    if (e.SystemError() == 0) return e.what();
    //: %1 the file, %2 the system's reason.
    return Fill(Tr("CommandLine", "Cannot open file \"%1\". %2"), {e.Path(), std::strerror(e.SystemError())});
}

}  // namespace

std::string CommandLineMessage(const std::exception& error) {
    if (const auto* e = dynamic_cast<const speech::ENoLevelForTarget*>(&error)) return NoLevel(*e);
    if (const auto* e = dynamic_cast<const speech::ESetWouldClip*>(&error)) return WouldClip(*e);
    if (const auto* e = dynamic_cast<const speech::ENoDefaultVoice*>(&error)) return NoDefaultVoice(*e);
    if (const auto* e = dynamic_cast<const speech::EUnknownVoice*>(&error)) return UnknownVoice(*e);
    if (const auto* e = dynamic_cast<const speech::EUnknownVariant*>(&error)) return UnknownVariant(*e);
    if (const auto* e = dynamic_cast<const speech::EVariantNotTaken*>(&error)) return VariantNotTaken(*e);
    if (const auto* e = dynamic_cast<const words::ENoSpellingDictionary*>(&error)) return NoDictionary(*e);
    if (const auto* e = dynamic_cast<const words::ETooLongToSpeak*>(&error)) return TooLongToSpeak(*e);
    if (const auto* e = dynamic_cast<const words::ETooLargeForMemory*>(&error)) return TooLargeForMemory(*e);
    if (const auto* e = dynamic_cast<const platform::EFOpenError*>(&error)) return CannotOpen(*e);
    return error.what();
}

}  // namespace app
