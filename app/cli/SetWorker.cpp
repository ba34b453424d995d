// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetWorker.h"

#include <signal.h>

#include <exception>
#include <optional>

#include "app/cli/LineReader.h"
#include "app/cli/ReadyRecording.h"
#include "app/cli/RunReport.h"
#include "app/cli/StopSignal.h"
#include "app/cli/WordDone.h"
#include "app/cli/WordStress.h"
#include "platform/AnsiText.h"
#include "platform/NumberText.h"
#include "platform/WriteAll.h"
#include "speech/engine/SpeechEngine.h"

namespace app {
namespace {

// A message to the keeper; if it is gone, there is nobody to tell.
void Send(int fd, const ProcessMessage& message) { (void)platform::WriteAll(fd, message.Line()); }

// Records one word into its part files and answers for it; true when this
// worker must retire after it.
bool RecordOne(int64_t number, const std::string& word, int resultsFd, int serial, const CommandLineRequest& request,
               const std::string& voiceId, const SetFolder& folder, const words::WordSource& source,
               const words::WordMeasures* measures) {
    const std::optional<words::StressedWord> stressed = AskedStress(word, number, request);
    ReadyRecording recording = SpeakReady(word, source, voiceId, request, stressed ? &*stressed : nullptr);
    const std::string wordUtf8 = platform::AnsiToUtf8(word);
    WordDone done;
    done.number = number;
    done.levels = recording.levels;
    // With a target the file is brought to its own gain here; the keeper
    // puts it in place only once the whole set is known to take the target
    // without clipping, from the levels before the gain, sent with those
    // after it.
    done.finalLevels = BringToTarget(recording, wordUtf8, request);
    WriteRecording(recording, wordUtf8, folder.PartPath(number, serial), folder.TextGridPartPath(number, serial),
                   request);
    done.rate = recording.ready.rate;
    done.seconds = recording.ready.rate > 0
                       ? static_cast<double>(recording.ready.samples.size()) / recording.ready.rate
                       : 0;
    done.ipa = recording.ipa;
    if (measures) done.measures = words::FormatMeasureLine(measures->Measure(word));
    const bool retire = !EachWordStillAfresh();
    Send(resultsFd, WordDoneMessage(done, retire));
    return retire;
}

}  // namespace

ProcessMessage JobMessage(int64_t number, const std::string& word) {
    ProcessMessage job(ProcessMessage::Kind::Job);
    job.PutWhole("number", number).PutText("word", word);
    return job;
}

int RunSetWorker(int jobsFd, int resultsFd, int serial, const CommandLineRequest& request, const std::string& voiceId,
                 const SetFolder& folder, const words::WordSource& source, const words::WordMeasures* measures) {
    ::signal(SIGPIPE, SIG_DFL);  // the keeper ignores it; a worker whose keeper is gone ends
    try {
        PlayNoSoundInThisProcess();
        SpeakEachWordAfresh();
        SyncEachRecordingFile(false);  // the keeper syncs the whole set once
        // The part file's name is already hidden (in the worker's own part
        // folder, where it waits on no other worker), and the keeper renames
        // it into the set's folder: no second name and no rename here.
        WriteRecordingFilesUnderTheirNames(true);
        TimeReadyWords(RunReportWanted());
        LineReader jobs(jobsFd);
        std::string line;
        int64_t spoken = 0;
        while (!StopSignalled() && jobs.Next(&line)) {
            // A job that cannot be read ends the worker, which the keeper
            // then reports as ended before its words were recorded.
            const std::optional<ProcessMessage> job = ProcessMessage::Read(line);
            int64_t number = 0;
            std::string word;
            if (!job || job->GetKind() != ProcessMessage::Kind::Job || !job->Whole("number", &number) ||
                !job->Text("word", &word))
                break;
            ++spoken;
            if (RecordOne(number, word, resultsFd, serial, request, voiceId, folder, source, measures)) break;
        }
        const ReadyWordCpu ready = ReadyWordCpuSeconds();
        RunReport("worker", spoken,
                  " synthesis=" + platform::DecimalText(SynthesisCpuSeconds(), 6) + " levels=" + platform::DecimalText(ready.levels, 6) +
                      " files=" + platform::DecimalText(ready.files, 6));
        return StopSignalled() ? kStatusInterrupted : kStatusOk;
    } catch (const std::exception& e) {
        const ProcessMessage failure = ProcessMessage::FailureOf(e);
        Send(resultsFd, failure);
        return failure.FailureStatus();
    }
}

}  // namespace app
