// The analytics journal of a run: the JSON Lines file appended to, opened
// with a first record that names the seed and the options of the run.
#pragma once

#include <memory>

#include "app/runner/runner_options.h"
#include "engine/sdk/json_lines_writer.h"
#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Runner {

// Writes every later record of the journal through `file` (none: the
// records stay in memory only) and begins with the record
//   {"sdk":"runner","call":"start","fields":{"seed":1,"levels":3,"seconds":"1800",
//    "settings":"vestrel-save.sqlite","analytics":"vestrel-analytics.jsonl","quiet":false,"verbose":false}}
// Throws SdkJournalError when the record cannot be written.
void InstallRunJournal(Engine::SdkJournal& journal, std::unique_ptr<Engine::JsonLinesWriter> file,
                       const RunnerOptions& options);

}  // namespace Vestrel::Runner
