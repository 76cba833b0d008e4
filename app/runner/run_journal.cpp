/*
 * Points the journal at the run's file and writes the run's options as its start record.
 */
#include "app/runner/run_journal.h"

namespace Vestrel::Runner {

void InstallRunJournal(Engine::SdkJournal& journal, const RunnerOptions& options) {
    // Must come before the record below, which belongs in this file. Append mode keeps the records
    // of earlier runs.
    journal.WriteTo(options.analyticsPath, Engine::JournalFileMode::Append);
    journal.Append("runner", "start",
                   {{"seed", options.seed},
                    {"levels", options.levels},
                    {"seconds", SecondsText(options.limitTicks)},
                    {"settings", options.settingsPath.string()},
                    {"analytics", options.analyticsPath.string()},
                    {"quiet", options.quiet},
                    {"verbose", options.verbose}});
}

}  // namespace Vestrel::Runner
