// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// With PROJECT1_RECORD_REPORT set in the environment, each worker of a set
// and its keeper say on standard error, as they end, what their time and
// memory went to, for the benchmark that holds our own work beside the
// synthesis:
//   Project1 report: worker words=N cpu=S synthesis=S levels=S files=S peak_kb=K
//   Project1 report: keeper words=N cpu=S peak_kb=K workers=J
//   Project1 report: finish seconds=S      (the list put in place, the disk synced)
// cpu is the process's whole CPU time (its system calls too), synthesis the
// part of it spent inside espeak-ng's synthesis and phoneme conversion,
// levels in measuring the loudness and peak, files in writing the files.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Whether the report is asked for.
bool RunReportWanted();
// The line of `who` ("worker", "keeper"), with `more` (" name=value ...").
void RunReport(const char* who, int64_t words, const std::string& more);
// The finish line.
void FinishReport(double seconds);

}  // namespace app
