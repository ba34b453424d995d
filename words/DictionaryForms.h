// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every word form a Hunspell dictionary spells: each stem of its .dic file
// as it stands, with each of its suffixes, each of its prefixes, and each
// prefix and suffix together where both allow it (cross product), by the
// rules of the .aff file. That is what Hunspell's own unmunch lists; it is
// done here rather than by running unmunch, which reads a rule's condition
// byte by byte and so, in a UTF-8 dictionary, takes a letter class such as
// [лнртв] for a set of bytes. Twofold affixes (a suffix's own flags) and
// compounds are not followed: they make words no list of forms can hold.
#pragma once

#include <string>
#include <vector>

#include "words/EntryList.h"
#include "words/RealWordFilter.h"

namespace words {

// The forms, in code points, as the dictionary writes them (capitals
// kept), stem by stem in the .dic file's order; a form may come more than
// once. A file that cannot be opened raises platform::EFOpenError; a .dic
// file that is not one, or one in an encoding iconv cannot read, raises
// platform::Exception naming it.
EntryList DictionaryForms(const SpellingDictionaryFiles& files);

}  // namespace words
