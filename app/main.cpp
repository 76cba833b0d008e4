// The vestrel executable: parses the command line and plays one run.
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <span>

#include "app/runner/game_runner.h"
#include "app/runner/runner_options.h"

namespace {

// A standard descriptor the caller closed is taken by /dev/null, opened
// read-only: the files the run opens then never become its standard output
// (progress lines written into the save), and a write to a closed output
// still fails as it should.
void KeepTheStandardDescriptorsTaken() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) == -1) ::open("/dev/null", O_RDONLY);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Vestrel::Runner;
    KeepTheStandardDescriptorsTaken();
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (std::holds_alternative<HelpRequest>(parsed)) {
        std::cout << UsageText("vestrel");
        return 0;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "vestrel: " << error->reason << '\n' << UsageText("vestrel");
        return ExitUsage;
    }
    return RunGame(std::get<RunnerOptions>(parsed), std::cout, std::cerr);
}
