// The analytics journal of a run: the JSON Lines file appended to, opened
// with a first record that names the seed and the options of the run.
#pragma once

#include "app/runner/runner_options.h"
#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Runner {

// Opens options.analyticsPath for appending and writes the record
//   {"sdk":"runner","call":"start","fields":{"seed":1,"levels":3,"seconds":"3600",
//    "settings":"vestrel-save.sqlite","analytics":"vestrel-analytics.jsonl","quiet":false,"verbose":false}}
// Throws SdkJournalError when the file cannot be opened or written.
void InstallRunJournal(Engine::SdkJournal& journal, const RunnerOptions& options);

}  // namespace Vestrel::Runner
