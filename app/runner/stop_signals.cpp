/*
 * Notes the first stop signal in one process-wide variable, which every StopSignals object shares
 * and resets when constructed.
 */
#include "app/runner/stop_signals.h"

namespace Vestrel::Runner {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void NoteStopSignal(int signal) {
    // Later signals don't replace the first, so the exit status names the one that began the stop.
    if (receivedSignal == 0) receivedSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = &NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &_previousInterrupt);
    sigaction(SIGTERM, &action, &_previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
}

int StopSignals::Received() const { return receivedSignal; }

}  // namespace Vestrel::Runner
