// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetExtension.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "app/cli/CommandLineOptions.h"
#include "app/cli/SetCommand.h"
#include "app/cli/SetFolder.h"
#include "app/cli/SetList.h"
#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/Translations.h"

namespace app {
namespace {

using platform::Fill;
using platform::Tr;

std::string InFolder(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).string();
}

// The whole file, or false when it cannot be opened or read (`error` the
// system's error number).
bool ReadWhole(const std::string& path, std::string* text, int* error) {
    // O_NOFOLLOW makes the open fail when the file itself is a symbolic link; ReadExtendedSet then
    // reports a file it cannot read, not a missing set.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    char buffer[65536];
    // One read may return less than the buffer holds, so only a result of 0 means the end of the
    // file.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        // The error number is stored before close, which may change errno. `text` may by then hold
        // part of the file.
        if (n < 0) {
            *error = errno;
            ::close(fd);
            return false;
        }
        // The bytes are added to what `text` already holds, so it has to be empty at the start, as
        // the fields of a new ExtendedSet are.
        text->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Both this and NotOurs always throw, so the checks that call them go on without a return of their
// own.
[[noreturn]] void NoSet(const std::string& folder, const char* missing) {
    //: %1 the folder, %2 the file it lacks (words.tsv, set.json).
    throw platform::Exception(Fill(Tr("Recording",
                                      "Cannot extend the set in the folder \"%1\": it holds no set recorded by "
                                      "Project1 (no %2); record a set into it with --words N --record first"),
                                   {folder, missing}));
}

[[noreturn]] void NotOurs(const std::string& folder, const char* file, const std::string& why) {
    //: %1 the folder, %2 the file (words.tsv, set.json), %3 what is wrong with it.
    throw platform::Exception(
        Fill(Tr("Recording",
                "Cannot extend the set in the folder \"%1\": its %2 is not one Project1 wrote (%3); record a new set "
                "into another folder"),
             {folder, file, why}));
}

std::string Utf8Of(const QJsonValue& value) { return value.toString().toStdString(); }

// set.json: the command that made the set, its voice, its inputs' hashes
// and its runs.
void ReadDescription(ExtendedSet& set) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(set.descriptionBytes), &error);
    // For a failed parse or a document that is not an object this gives an empty object, so it can
    // be taken before the check below.
    const QJsonObject description = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !description.value("program").toString().startsWith(QLatin1String("Project1 ")))
        NotOurs(set.folder, kSetDescriptionName, "program");
    // A missing "command", one that is not an array and an empty one all arrive here as an empty
    // array.
    const QJsonArray command = description.value("command").toArray();
    if (command.isEmpty())
        //: %1 the folder, %2 set.json.
        throw platform::Exception(Fill(
            Tr("Recording",
               "Cannot extend the set in the folder \"%1\": its %2 does not state the command that made it (an "
               "earlier version of Project1 recorded it); record the set again to extend it later"),
            {set.folder, kSetDescriptionName}));
    // The JSON is UTF-8, but these arguments are later joined with the user's and parsed together,
    // so they go back to the locale's encoding.
    for (const QJsonValue& argument : command) set.command.push_back(platform::QStringToAnsi(argument.toString()));
    set.voiceId = Utf8Of(description.value("voice").toObject().value("id"));
    set.listSha256 = Utf8Of(description.value("syllables").toObject().value("sha256"));
    // SetDescriptionWith writes this key only for a set with an exclude list; without one the hash
    // stays empty.
    set.excludeSha256 = Utf8Of(description.value("filters").toObject().value("exclude_sha256"));
    // Kept as JSON text, which SetDescription's Runs parses again to append the new run after the
    // earlier ones.
    set.runs = QJsonDocument(description.value("runs").toArray()).toJson(QJsonDocument::Compact).toStdString();
}

// Empty fields are kept, so the result has one field more than the line has tabs: "1", tab, tab,
// "x" gives three fields with an empty middle one, and an empty line gives one empty field.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
        const size_t tab = line.find('\t', at);
        fields.emplace_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

// words.tsv: our header, then the rows numbered 1 ... K, each naming its file.
void ReadList(ExtendedSet& set) {
    const std::string& text = set.listBytes;
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // A last line without its newline may be a row cut short, so the list is refused rather
        // than read with a partial row.
        if (end == std::string::npos) NotOurs(set.folder, kWordListName, "its last line is not ended");
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (header) {
            // Only the beginning has to match, so a header with further columns after the usual
            // ones, as --measures adds, is accepted.
            if (line.substr(0, std::strlen(SetList::kHeader)) != SetList::kHeader)
                NotOurs(set.folder, kWordListName, "header");
            header = false;
            continue;
        }
        std::vector<std::string> fields = SplitTabs(line);
        // The number is compared as text with the row's place: after 12 rows only "13" will do, so
        // a gap, a repeat or "013" is refused. Row i of `rows` therefore holds word i + 1, with at
        // least three fields.
        if (fields.size() < 3 || fields[0] != std::to_string(set.rows.size() + 1))
            NotOurs(set.folder, kWordListName, "row " + std::to_string(set.rows.size() + 1));
        set.rows.push_back(std::move(fields));
    }
    // Still true only when the file was empty, since the loop then never ran.
    if (header) NotOurs(set.folder, kWordListName, "header");
}

// Which of the options differs between the set's and the extension's.
void CheckAgrees(const std::vector<CommandOption>& own, const std::vector<CommandOption>& asked,
                 const std::string& folder) {
    // The search starts from `asked`, which was parsed from the set's own arguments followed by
    // the user's. An option the user added or changed therefore shows up here: "--speed 200"
    // against a kept "--speed 175" raises the message with "--speed 175".
    for (const CommandOption& option : asked) {
        bool found = false;
        for (const CommandOption& kept : own) {
            if (kept.name != option.name) continue;
            // Set before the values are compared, so a list given by another path is not reported
            // below as an option the set lacked.
            found = true;
            // A list may have moved: it is the set's own by its SHA-256
            // (CheckSameInputs), not by its path.
            if (kept == option || option.name == "--syllables" || option.name == "--exclude") break;
            //: %1 the option, %2 the folder, %3 the option with the set's value ("--voice ru").
            throw platform::Exception(Fill(
                Tr("Recording",
                   "%1: the set in the folder \"%2\" was recorded with %3; leave %1 out to extend it with the set's "
                   "own, or record a new set into another folder"),
                {option.name, folder, kept.name + (kept.value ? " " + *kept.value : std::string())}));
        }
        // SetOptions leaves out what is not set, so --distinct given for a set recorded without it
        // finds no partner and ends here.
        if (!found)
            //: %1 the option, %2 the folder.
            throw platform::Exception(Fill(Tr("Recording",
                                              "%1: the set in the folder \"%2\" was recorded without it; leave %1 "
                                              "out to extend it, or record a new set into another folder"),
                                           {option.name, folder}));
    }
}

}  // namespace

// Reads both files whole, then checks them, and writes nothing. Its result goes to
// ExtensionRequest, which builds the request for the longer set, and then to CheckSameInputs once
// the input files' hashes and the voice's id are known. The raw bytes of both files stay in the
// result beside what was parsed from them.
ExtendedSet ReadExtendedSet(const std::string& folder) {
    ExtendedSet set;
    set.folder = folder;
    int error = 0;
    if (!ReadWhole(InFolder(folder, kWordListName), &set.listBytes, &error)) {
        // ENOTDIR means that a part of the path is not a folder, which for the user is the same as
        // no set being there.
        if (error == ENOENT || error == ENOTDIR) NoSet(folder, kWordListName);
        //: %1 the file, %2 the system's reason.
        throw platform::Exception(
            Fill(Tr("Recording", "Cannot read \"%1\": %2"), {InFolder(folder, kWordListName), std::strerror(error)}));
    }
    if (!ReadWhole(InFolder(folder, kSetDescriptionName), &set.descriptionBytes, &error)) {
        if (error == ENOENT || error == ENOTDIR) NoSet(folder, kSetDescriptionName);
        throw platform::Exception(Fill(Tr("Recording", "Cannot read \"%1\": %2"),
                                       {InFolder(folder, kSetDescriptionName), std::strerror(error)}));
    }
    ReadDescription(set);
    ReadList(set);
    return set;
}

// Parses two command lines, the set's own and the set's followed by the user's, and compares the
// parsed requests. Defaults and different spellings of a value thus count as equal when they mean
// the same.
CommandLineRequest ExtensionRequest(const CommandLineRequest& given, const ExtendedSet& set) {
    // The set's command without its count and folder, then the user's
    // arguments: a value given again is the user's (the last one counts).
    std::vector<std::string> arguments;
    for (size_t i = 0; i < set.command.size(); ++i) {
        // The extra step passes over the option's value: "--words 40 --seed 7" leaves "--seed 7".
        // The voice is dropped so that `request.voice` tells whether the user named one.
        if (set.command[i] == "--words" || set.command[i] == "--record" || set.command[i] == "--voice") {
            ++i;
            continue;
        }
        arguments.push_back(set.command[i]);
    }
    // Copied before the user's arguments are added, so that it describes the set alone.
    std::vector<std::string> own = arguments;
    // The count of 1 only completes the command line; SetOptions leaves out count, folder and
    // voice, so none of them reaches the comparison.
    own.insert(own.end(), {"--extend", "1", "--record", given.recordFolder, "--voice", set.voiceId});
    arguments.insert(arguments.end(), given.arguments.begin(), given.arguments.end());
    CommandLineRequest request = ParseCommandLine(arguments);
    const CommandLineRequest kept = ParseCommandLine(own);
    CheckAgrees(SetOptions(kept, {}, kept.seed.value_or(0)), SetOptions(request, {}, request.seed.value_or(0)),
                set.folder);
    if (request.voice.empty()) request.voice = set.voiceId;
    // Subtracting from the limit avoids a sum that could overflow for a huge --extend. With room
    // for 10 more words, 10 passes and 11 is refused.
    if (given.extendBy > words::kMaxSetSize - set.Count())
        //: %1 the words asked for, %2 the folder, %3 the words it holds, %4 the most a set holds.
        throw platform::Exception(Fill(Tr("Recording",
                                          "--extend %1: the set in the folder \"%2\" holds %3 words, and a set holds "
                                          "at most %4"),
                                       {given.extendBy, set.folder, set.Count(), words::kMaxSetSize}));
    // The request counts the whole set, not the addition: 40 words held and --extend 10 give 50.
    request.words = set.Count() + given.extendBy;
    // The parser was given the merged list; set.json is to state what the user typed for this run.
    request.arguments = given.arguments;
    return request;
}

void CheckSameInputs(const ExtendedSet& set, const CommandLineRequest& request, const SetOrigin& origin,
                     const std::string& voiceId) {
    //: %1 the folder, %2 the file (the syllable list, the exclude list).
    const std::string changed = Tr("Recording",
                                   "Cannot extend the set in the folder \"%1\": \"%2\" is not the file the set was "
                                   "made from (its SHA-256 differs); extend it with the set's own file");
    // The content decides, not the path: a list that was moved passes, while one edited in place
    // is refused, since other syllables would give other words for the same seed.
    if (origin.listSha256 != set.listSha256) throw platform::Exception(Fill(changed, {set.folder, origin.listPath}));
    if (origin.excludeSha256 != set.excludeSha256)
        throw platform::Exception(Fill(changed, {set.folder, request.excludePath}));
    // Compared here by the id passed in, because CheckAgrees never sees the voice.
    if (voiceId != set.voiceId)
        //: %1 the voice asked for, %2 the folder, %3 the set's voice.
        throw platform::Exception(Fill(Tr("Recording",
                                          "--voice %1: the set in the folder \"%2\" was recorded with --voice %3; "
                                          "leave --voice out to extend it with the set's own, or record a new set "
                                          "into another folder"),
                                       {voiceId, set.folder, set.voiceId}));
}

}  // namespace app
