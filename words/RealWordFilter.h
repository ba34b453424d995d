// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Real words among the made ones: a Hunspell spelling dictionary of the
// set's language, found where Debian installs them, and the check of a word
// against it. A nonsense-word set is for reading words never seen before, so
// a word the dictionary accepts is one to leave out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"

struct Hunhandle;
class QString;

namespace words {

// One installed dictionary: its two files, and the name it is known by
// ("ru_RU"; for a dictionary given by path, the path without its extension).
struct SpellingDictionaryFiles {
    std::string name;
    std::string affPath;
    std::string dicPath;
};

// The folders searched for dictionaries, in order: those of $DICPATH (a
// colon-separated list, as the hunspell program reads it), then the ones
// Debian's hunspell-* and myspell-* packages install into.
std::vector<std::string> SpellingDictionaryDirs();

// The Debian package that brings the dictionary for a language tag (espeak-ng's
// "ru", "en-gb-x-rp", or a dictionary name such as "de_DE"): "hunspell-ru",
// "hunspell-en-gb", "myspell-eo".
std::string SpellingDictionaryPackageFor(std::string_view language);

// The dictionary for a language tag as espeak-ng gives voices' languages
// ("ru", "en-us", "en-gb-x-rp", "pt-br"), looked up in `dirs`: the language
// and region exactly ("en_US"), then the language alone ("eo"), then the
// language's home region ("ru_RU", "de_DE"), then any region of the language
// (the first by name, folders in order). None raises ENoSpellingDictionary
// naming the language, the folders and the package to install.
SpellingDictionaryFiles FindSpellingDictionaryForLanguage(std::string_view language, const std::vector<std::string>& dirs);

// The dictionary as a user names it: a path to its .dic or .aff file (or to
// both without the extension) when the name holds a '/' or ends in .dic or
// .aff (a bare "ru_RU.dic" that is not in the working folder is looked up in
// `dirs` as "ru_RU"); else a name such as "ru_RU" looked up in `dirs`, where a bare
// language ("ru") is looked up as FindSpellingDictionaryForLanguage does. A name
// with no installed dictionary raises ENoSpellingDictionary naming the package
// to install; a path whose files cannot be opened raises platform::EFOpenError
// ("Cannot open file ...").
SpellingDictionaryFiles FindSpellingDictionary(std::string_view nameOrPath, const std::vector<std::string>& dirs);

// A loaded dictionary, asked about made words. Loading takes a while (the
// Russian dictionary has some 150,000 stems), so one is loaded once a set.
// Not for use by two threads at once.
// No spelling dictionary was found, for a language (ByLanguage) or by a
// name: what was asked, the folders looked in ("/usr/share/hunspell, ..."),
// and the Debian package that brings one (empty when none is known), for
// the front end to word with its remedy.
class ENoSpellingDictionary : public platform::Exception {
public:
    ENoSpellingDictionary(bool byLanguage, std::string asked, std::string folders, std::string package);
    bool ByLanguage() const { return byLanguage_; }
    const std::string& Asked() const { return asked_; }
    const std::string& Folders() const { return folders_; }
    const std::string& Package() const { return package_; }

private:
    bool byLanguage_;
    std::string asked_, folders_, package_;
};

class RealWordFilter {
public:
    // Loads the two files. One that cannot be opened raises
    // platform::EFOpenError; a dictionary in an encoding iconv cannot convert
    // to raises platform::Exception naming it.
    explicit RealWordFilter(const SpellingDictionaryFiles& files);
    ~RealWordFilter();
    RealWordFilter(const RealWordFilter&) = delete;
    RealWordFilter& operator=(const RealWordFilter&) = delete;

    const SpellingDictionaryFiles& Files() const { return files_; }
    // The dictionary's encoding as iconv names it ("UTF-8", "KOI8-R").
    const std::string& Encoding() const { return encoding_; }

    // True when the dictionary accepts the word, which is 8-bit text in the
    // locale's encoding like every word the program makes, as it is,
    // capitalised (Кирове) or in capitals (НАТО). A word that is not text in
    // that encoding, or holds a character the dictionary's encoding has no
    // place for, is in no dictionary: false.
    bool IsRealWord(std::string_view word);

private:
    // Puts a case form of the word into converted_, in the dictionary's
    // encoding; false when that encoding cannot hold all of it.
    bool ToDictionaryEncoding(const QString& form);

    SpellingDictionaryFiles files_;
    std::string encoding_;
    // Hunspell's C interface, which the program forwards to the library it
    // opens on first use (platform/lazy): its C++ class cannot be forwarded.
    struct HunspellDestroy {
        void operator()(Hunhandle* handle) const;
    };
    std::unique_ptr<Hunhandle, HunspellDestroy> hunspell_;
    std::string converted_;  // kept between calls: one allocation for a whole set
};

}  // namespace words
