// The runner's exit statuses besides 0 and the stop signals' 130 and 143.
#pragma once

namespace Vestrel::Runner {

// An error while running: a file that cannot be opened, locked or written,
// or one of the wrong kind.
inline constexpr int ExitError = 1;
// A bad command line, the save and the journal named as one file among them.
inline constexpr int ExitUsage = 2;

}  // namespace Vestrel::Runner
