// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakMessages.h"

#include "speech/engine/EngineError.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/UserMessages.h"

namespace SpeechEngine {

using platform::Tr;

// An empty folder is shown as the translated "(none)", so %1 still has something to name. The
// arguments fill %1 to %3 in order; %3 stands twice in the text but is passed once.
std::u16string EngineDataMessage(std::string_view folder, std::string_view reason) {
    //: %1 a folder, %2 espeak-ng's reason, %3 the Debian package of espeak-ng's data.
    return Described(Tr("Speech",
                        "The speech engine espeak-ng cannot read its data in \"%1\": %2. The data comes with the "
                        "package %3: install it (sudo apt install %3) and try again."),
                     {folder.empty() ? Described(Tr("Speech", "(none)")) : SystemText(folder),
                      Reason(SystemText(reason)), Utf8ToUtf16(kEspeakDataPackage)});
}

std::u16string NoEspeakVoicesMessage() {
    // The package name is part of the translated sentence here, not filled in from
    // kEspeakDataPackage, so a change of package must be made in both.
    return Described(
        Tr("Speech", "No espeak-ng voices are installed: install the package espeak-ng-data and try again"));
}

}  // namespace SpeechEngine
