// The signals of a run. While a StopSignals lives, SIGINT and SIGTERM are
// only noted, and the frame loop stops at the next frame boundary; the exit
// status of a run stopped so is 128 plus the signal's number (130, 143).
// Their handlers do not restart a system call, so a signal also ends a wait
// that could last (a write to a full pipe, the store's wait for a busy
// file). SIGXFSZ is ignored, so that a write past a file size limit fails as
// an ordinary write error instead of killing the process.
#pragma once

#include <csignal>

namespace Vestrel::Runner {

class StopSignals {
public:
    // Installs the handlers; a signal noted earlier is forgotten.
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    // Puts the earlier handlers back.
    ~StopSignals();

    // The first stop signal received, or 0.
    int Received() const;

    static int ExitStatus(int signal) { return 128 + signal; }

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
    struct sigaction _previousFileSize {};
};

}  // namespace Vestrel::Runner
