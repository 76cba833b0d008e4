/*
 * Notes the first stop signal in one process-wide variable that each StopSignals resets and reads,
 * so two should not be alive at once.
 */
#include "app/runner/stop_signals.h"

namespace Vestrel::Runner {

namespace {

// A volatile sig_atomic_t is a type a signal handler may write while the interrupted code reads
// it.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void NoteStopSignal(int signal) {
    if (receivedSignal == 0) receivedSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = &NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &_previousInterrupt);
    sigaction(SIGTERM, &action, &_previousTerminate);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &_previousFileSize);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
    sigaction(SIGXFSZ, &_previousFileSize, nullptr);
}

int StopSignals::Received() const { return receivedSignal; }

}  // namespace Vestrel::Runner
