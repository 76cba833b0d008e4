// SIGINT and SIGTERM for the runner: while a StopSignals lives, either one is
// only noted, and the frame loop stops at the next frame boundary. The exit
// status of a run stopped so is 128 plus the signal's number (130, 143).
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
};

}  // namespace Vestrel::Runner
