// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/InstalledVoices.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QString>

#include "platform/AnsiText.h"
#include "platform/Translations.h"

namespace speech {
namespace {

using SpeechLib::ComPtr;
using SpeechLib::ISpeechObjectTokens;
using SpeechLib::OleCheck;

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// The engine describes a voice as its name, then its language in brackets
// when it names one ("English (America) (en-us)"): the last bracket is the
// language.
void SplitDescription(VoiceRow& row) {
    const std::u16string& d = row.description;
    const size_t open = d.rfind(u" (");
    if (open != std::u16string::npos && d.size() > open + 3 && d.back() == u')') {
        row.name = d.substr(0, open);
        row.language = d.substr(open + 2, d.size() - open - 3);
    } else {
        row.name = d;
    }
}

// Edits (insertions, deletions, changes) from one text to the other.
int Distance(const QString& a, const QString& b) {
    std::vector<int> previous(static_cast<size_t>(b.size()) + 1), current(previous.size());
    for (size_t j = 0; j < previous.size(); ++j) previous[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

}  // namespace

namespace {

// Each token of the collection asked once for its description and its id.
std::vector<VoiceRow> RowsOf(const ComPtr<ISpeechObjectTokens>& collection) {
    int32_t count = 0;
    OleCheck(collection->get_Count(&count));
    std::vector<VoiceRow> rows;
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        VoiceRow row;
        OleCheck(collection->Item(i, row.token.Put()));
        OleCheck(row.token->GetDescription(0, &row.description));
        OleCheck(row.token->get_Id(&row.id));
        SplitDescription(row);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<VoiceRow> ReadInstalledVoices(SpeechLib::TSpVoice& voice) { return RowsOf(voice.GetVoices(u"", u"")); }

std::vector<VoiceRow> ReadVoicesWithVariant(SpeechLib::TSpVoice& voice, const std::u16string& variant) {
    return RowsOf(voice.GetVoices(u"Variant=" + variant, u""));
}

namespace {

// The voice file's name, the id's last part ("en" of "gmw/en"): what the
// espeak-ng program takes before a variant ("en+m1").
QString FileNameOf(const VoiceRow& row) { return Q(row.id).section(QLatin1Char('/'), -1); }

}  // namespace

// The plain voice is looked for among the voices that take the variant,
// first by its file's name as espeak-ng looks, then as FindVoice looks; a
// voice found only among the others takes no variant.
VoiceRow FindVoiceOrVariant(SpeechLib::TSpVoice& voice, const std::vector<VoiceRow>& voices,
                            const std::string& wanted) {
    const QString text = platform::AnsiToQString(wanted);
    const qsizetype mark = text.indexOf(QLatin1Char('+'));
    const bool named = std::any_of(voices.begin(), voices.end(), [&](const VoiceRow& row) {
        return Q(row.id).compare(text, Qt::CaseInsensitive) == 0 ||
               Q(row.name).compare(text, Qt::CaseInsensitive) == 0;
    });
    if (mark < 0 || named) return FindVoice(voices, wanted);
    const QString base = text.left(mark);
    const std::vector<VoiceRow> varied = ReadVoicesWithVariant(voice, text.mid(mark + 1).toStdU16String());
    if (varied.empty()) throw EUnknownVariant(wanted, platform::QStringToAnsi(text.mid(mark + 1)));
    // The variant as its engine names it, which the rows' ids end in.
    const std::u16string suffix = varied.front().id.substr(varied.front().id.find(u'+'));
    std::vector<VoiceRow> takers;
    for (const VoiceRow& row : voices)
        if (std::any_of(varied.begin(), varied.end(), [&](const VoiceRow& v) { return v.id == row.id + suffix; }))
            takers.push_back(row);
    const auto byFile = std::find_if(takers.begin(), takers.end(), [&](const VoiceRow& row) {
        return FileNameOf(row).compare(base, Qt::CaseInsensitive) == 0;
    });
    const VoiceRow* plain = byFile != takers.end() ? &*byFile : nullptr;
    if (!plain) {
        try {
            plain = &FindVoice(takers, platform::QStringToAnsi(base));
        } catch (const EUnknownVoice&) {
            const VoiceRow& other = FindVoice(voices, platform::QStringToAnsi(base));  // or no voice of that name
            throw EVariantNotTaken(platform::WideToAnsi(other.name), platform::WideToAnsi(other.id),
                                   platform::WideToAnsi(suffix.substr(1)));
        }
    }
    for (const VoiceRow& row : varied)
        if (row.id == plain->id + suffix) return row;
    throw EVariantNotTaken(platform::WideToAnsi(plain->name), platform::WideToAnsi(plain->id),
                           platform::WideToAnsi(suffix.substr(1)));
}

int StartVoiceIndex(size_t voiceCount) { return voiceCount >= 2 ? 1 : -1; }

const VoiceRow* VoiceOfLanguage(const std::vector<VoiceRow>& voices, std::u16string_view language) {
    const QString wanted = QString::fromUtf16(language.data(), static_cast<qsizetype>(language.size()));
    for (const VoiceRow& row : voices)
        if (!row.language.empty() && Q(row.language).compare(wanted, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

const VoiceRow& CommandLineDefaultVoice(const std::vector<VoiceRow>& voices) {
    if (const VoiceRow* russian = VoiceOfLanguage(voices, u"ru")) return *russian;
    const int start = StartVoiceIndex(voices.size());
    if (start >= 0) return voices[static_cast<size_t>(start)];
    if (voices.empty())
        throw platform::Exception(platform::Tr("Speech", "No voice is installed: install espeak-ng's voice data"));
    throw ENoDefaultVoice(platform::WideToAnsi(voices[0].name), platform::WideToAnsi(voices[0].id));
}

const VoiceRow& FindVoice(const std::vector<VoiceRow>& voices, const std::string& wanted) {
    const QString text = platform::AnsiToQString(wanted);
    for (const VoiceRow& row : voices)
        if (Q(row.id).compare(text, Qt::CaseInsensitive) == 0) return row;
    for (const VoiceRow& row : voices)
        if (Q(row.name).compare(text, Qt::CaseInsensitive) == 0 ||
            Q(row.description).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    const std::u16string language = text.toStdU16String();
    if (const VoiceRow* row = VoiceOfLanguage(voices, language)) return *row;

    // The closest three. First the voices of the language the text begins
    // with ("ru_RU", "ru-ru": those of "ru", its own region first) and those
    // whose name or language the text begins ("rus" for Russian): a typed
    // language or name is most often a longer or shorter form of the right
    // one, which a count of edits ranks below short unrelated codes ("eu",
    // "qu", "ko" are each one or two edits from "ru"). Then by the fewest
    // edits to the name (with or without its bracket), the id, the id's last
    // part or the language.
    QString lower = text.toLower();
    lower.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString typedLanguage = lower.section(QLatin1Char('-'), 0, 0);
    auto tier = [&](const VoiceRow& row) {
        const QString name = Q(row.name).toLower(), code = Q(row.language).toLower();
        const QString primary = code.section(QLatin1Char('-'), 0, 0);
        if (lower.size() >= 2 && (name.startsWith(lower) || (!code.isEmpty() && code.startsWith(lower)))) return 0;
        if (!code.isEmpty() && code == typedLanguage && lower.startsWith(code + QLatin1Char('-'))) return 0;
        if (!primary.isEmpty() && (lower == primary || lower.startsWith(primary + QLatin1Char('-')))) return 1;
        return 2;
    };
    std::vector<std::tuple<int, int, size_t>> ranked;
    for (size_t i = 0; i < voices.size(); ++i) {
        const VoiceRow& row = voices[i];
        const QString id = Q(row.id).toLower(), name = Q(row.name).toLower();
        int edits = std::min({Distance(lower, name), Distance(lower, name.section(QLatin1String(" ("), 0, 0)),
                              Distance(lower, id), Distance(lower, id.section(QLatin1Char('/'), -1))});
        if (!row.language.empty()) edits = std::min(edits, Distance(lower, Q(row.language).toLower()));
        ranked.emplace_back(tier(row), edits, i);
    }
    std::stable_sort(ranked.begin(), ranked.end());
    std::string closest;
    for (size_t k = 0; k < ranked.size() && k < 3; ++k) {
        const VoiceRow& row = voices[std::get<2>(ranked[k])];
        if (k) closest += ", ";
        closest += platform::WideToAnsi(row.name) + " (" + platform::WideToAnsi(row.id) + ")";
    }
    throw EUnknownVoice(wanted, closest);
}

}  // namespace speech
