// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordSource.h"

#include <utility>

#include "platform/Translations.h"

namespace words {

ETooLongToSpeak::ETooLongToSpeak(size_t bytes, size_t maxCharacters, WordSource source)
    : Exception(platform::Fill(
          platform::Tr("Words", "The word is too long to speak (%1 bytes; at most %2 characters are spoken)."),
          {bytes, maxCharacters})),
      bytes_(bytes),
      maxCharacters_(maxCharacters),
      source_(std::move(source)) {}

ETooLargeForMemory::ETooLargeForMemory(size_t bytes, std::string_view listPath)
    : Exception("Not enough memory for a word of " + std::to_string(bytes) + " bytes"),
      bytes_(bytes),
      listPath_(listPath) {}

}  // namespace words
