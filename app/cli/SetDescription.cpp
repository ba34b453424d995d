// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetDescription.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <filesystem>
#include <system_error>

#include "app/cli/SetCommand.h"
#include "app/cli/SetExtension.h"
#include "platform/AnsiText.h"
#include "words/WordMeasures.h"
#include "speech/engine/SpeechEngine.h"

#ifndef PROJECT1_VERSION
#define PROJECT1_VERSION "unknown"
#endif

namespace app {
namespace {

// The lexicon the set was measured against (the user's list, or the
// dictionary's .dic and .aff files), the ranges kept, and what each figure is.
QJsonObject MeasuresDescription(const CommandLineRequest& request, const SetOrigin& origin) {
    auto text = [](const std::string& ansi) { return QString::fromStdString(platform::AnsiToUtf8(ansi)); };
    const words::LexiconSource& source = *origin.lexicon;
    QJsonObject lexicon{{"path", text(AbsolutePath(source.path))},
                        {"sha256", QString::fromStdString(source.sha256)},
                        {"weighted", origin.lexiconWeighted}};
    if (!source.affPath.empty()) {
        lexicon.insert("aff", text(AbsolutePath(source.affPath)));
        lexicon.insert("aff_sha256", QString::fromStdString(source.affSha256));
    }
    auto range = [](const std::optional<words::MeasureRange>& r) {
        if (!r) return QJsonValue();
        return QJsonValue(QJsonObject{{"min", r->low ? QJsonValue(*r->low) : QJsonValue()},
                                      {"max", r->high ? QJsonValue(*r->high) : QJsonValue()}});
    };
    return QJsonObject{
        {"lexicon", lexicon},
        {"columns", request.measures},
        {"old20_range", range(request.old20Range)},
        {"neighbours_range", range(request.neighboursRange)},
        {"definitions",
         QJsonObject{{"old20", QString::fromUtf8(words::kOld20Definition)},
                     {"neighbours", QString::fromUtf8(words::kNeighboursDefinition)},
                     {"bigram", QString::fromUtf8(origin.lexiconWeighted ? words::kWeightedBigramDefinition
                                                                         : words::kBigramDefinition)}}},
    };
}

// The runs that made the set: the extended set's, then this one, with the
// numbers it recorded ("first", "last"; none when it recorded none).
QJsonArray Runs(const SetOrigin& origin, const QJsonArray& arguments, const QJsonValue& date, int64_t listed) {
    QJsonArray runs;
    int64_t first = 1;
    if (origin.extending) {
        runs = QJsonDocument::fromJson(QByteArray::fromStdString(origin.extending->runs)).array();
        first = origin.extending->Count() + 1;
    }
    QJsonObject run{{"arguments", arguments}, {"date", date}};
    if (listed >= first) {
        run.insert("first", static_cast<qint64>(first));
        run.insert("last", static_cast<qint64>(listed));
    }
    runs.append(run);
    return runs;
}

}  // namespace

std::string SetDescription(const CommandLineRequest& request, const SetOrigin& origin, const words::WordSet& set,
                           const VoiceFacts& voice, int rate, int64_t listed) {
    return SetDescriptionWith(request, origin, set, voice, rate, listed, SynthesizerVersion(voice.id));
}

std::string SetDescriptionWith(const CommandLineRequest& request, const SetOrigin& origin, const words::WordSet& set,
                               const VoiceFacts& voice, int rate, int64_t listed, const std::string& synthesizer) {
    auto text = [](const std::string& ansi) { return QString::fromStdString(platform::AnsiToUtf8(ansi)); };
    auto utf8 = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    QJsonArray arguments;
    for (const std::string& argument : request.arguments) arguments.append(text(argument));
    // Every input by its absolute path, as it was when the set was made, and
    // its SHA-256: the set can be proven remade from them.
    auto path = [&text](const std::string& ansi) { return text(AbsolutePath(ansi)); };
    QJsonObject list{{"path", path(origin.listPath)}, {"sha256", utf8(origin.listSha256)}};
    QJsonObject filters{{"distinct", request.distinct}, {"no_real_words", request.noRealWords}};
    if (request.noRealWords)
        filters.insert("dictionary", QJsonObject{{"name", text(origin.dictionaryName)},
                                                 {"aff", path(origin.dictionaryAff)},
                                                 {"aff_sha256", utf8(origin.dictionaryAffSha256)},
                                                 {"dic", path(origin.dictionaryDic)},
                                                 {"dic_sha256", utf8(origin.dictionaryDicSha256)}});
    if (!request.excludePath.empty()) {
        filters.insert("exclude", path(request.excludePath));
        filters.insert("exclude_sha256", utf8(origin.excludeSha256));
    }
    QJsonObject description{
        {"program", utf8(std::string("Project1 ") + PROJECT1_VERSION)},
        {"synthesizer", utf8(synthesizer)},
        {"arguments", arguments},
        // As a string too: a JSON reader may hold numbers as doubles, which
        // cannot hold every 64-bit seed.
        {"seed", utf8(std::to_string(set.Seed()))},
        {"syllables", list},
        {"voice", QJsonObject{{"id", utf8(voice.id)}, {"name", utf8(voice.name)}, {"language", utf8(voice.language)}}},
        {"speed", request.speed},
        {"volume", request.volume},
        {"sample_rate", rate},
        {"filters", filters},
        {"words", static_cast<qint64>(set.Count())},
        {"recorded", static_cast<qint64>(listed)},
        {"date", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
    };
    if (origin.lexicon) description.insert("measures", MeasuresDescription(request, origin));
    // The one command that makes the set whole, however many runs made it.
    QJsonArray command;
    for (const std::string& argument : SetCommand(request, origin.listPath, set.Seed(), set.Count(), voice.id))
        command.append(text(argument));
    description.insert("command", command);
    description.insert("runs", Runs(origin, arguments, description.value("date"), listed));
    return QJsonDocument(description).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace app
