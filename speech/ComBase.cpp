// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Identifiers as text, the description a failed call leaves, and OleCheck.
#include "speech/ComBase.h"

#include <cstdio>
#include <optional>

#include "platform/AnsiText.h"

namespace SpeechLib {

// ------------------------------------------------------------------ identifiers
std::string GuidToString(const GUID& id) {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), static_cast<unsigned>(id.Data2),
                  static_cast<unsigned>(id.Data3), id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                  id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// ------------------------------------------------------------------ error info
namespace {
// One description per thread, as the system keeps it: a failure on one thread
// must never be reported by a check on another.
thread_local std::optional<std::u16string> tLastError;
}  // namespace

void SetErrorInfo(std::u16string description) { tLastError = std::move(description); }

bool TakeErrorInfo(std::u16string* description) {
    if (!tLastError) return false;
    if (description) *description = std::move(*tLastError);
    tLastError.reset();
    return true;
}

void ClearErrorInfo() { tLastError.reset(); }

std::u16string SystemErrorText(HRESULT hr) {
    // The system's own wording for the codes this layer can meet, without the
    // closing full stop (the error box shows the text as a sentence of its own).
    struct Entry {
        HRESULT code;
        const char16_t* text;
    };
    static constexpr Entry kTexts[] = {
        {S_OK, u"The operation completed successfully"},
        {E_NOTIMPL, u"Not implemented"},
        {E_NOINTERFACE, u"No such interface supported"},
        {E_POINTER, u"Invalid pointer"},
        {E_FAIL, u"Unspecified error"},
        {E_UNEXPECTED, u"Catastrophic failure"},
        {E_OUTOFMEMORY, u"Not enough memory resources are available to complete this operation"},
        {E_INVALIDARG, u"The parameter is incorrect"},
        {REGDB_E_CLASSNOTREG, u"Class not registered"},
        {MK_E_UNAVAILABLE, u"Operation unavailable"},
        {DISP_E_MEMBERNOTFOUND, u"Member not found"},
        {DISP_E_UNKNOWNNAME, u"Unknown name"},
    };
    for (const Entry& e : kTexts)
        if (e.code == hr) return e.text;
    return {};
}

void OleCheck(HRESULT hr) {
    if (Succeeded(hr)) return;  // leave any description for the failure it belongs to
    std::u16string text;
    std::string message;
    if (TakeErrorInfo(&text) && !text.empty()) {
        message = platform::WideToAnsi(text);
    } else {
        text = SystemErrorText(hr);
        if (!text.empty()) {
            message = platform::WideToAnsi(text);
        } else {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "OLE error %.8x", static_cast<unsigned>(static_cast<uint32_t>(hr)));
            message = buffer;
        }
    }
    throw EOleException(message, hr);
}

}  // namespace SpeechLib
