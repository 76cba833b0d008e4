/*
 * Attaches the file, when there is one, before appending the start record, so that the record
 * reaches the file as well.
 */
#include "app/runner/run_journal.h"

#include <utility>

namespace Vestrel::Runner {

void InstallRunJournal(Engine::SdkJournal& journal, std::unique_ptr<Engine::JsonLinesWriter> file,
                       const RunnerOptions& options) {
    if (file) journal.WriteTo(std::move(file));
    // The limit is recorded as text made by SecondsText, while the seed and levels go in as they
    // are.
    journal.Append("runner", "start",
                   {{"seed", options.seed},
                    {"levels", options.levels},
                    {"seconds", SecondsText(options.LimitTicks())},
                    {"settings", options.settingsPath.string()},
                    {"analytics", options.analyticsPath.string()},
                    {"quiet", options.quiet},
                    {"verbose", options.verbose}});
}

}  // namespace Vestrel::Runner
