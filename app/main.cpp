// The vestrel executable: parses the command line and plays one run.
#include <iostream>
#include <span>

#include "app/runner/game_runner.h"
#include "app/runner/runner_options.h"

int main(int argc, char** argv) {
    using namespace Vestrel::Runner;
    // Skips the program name. An argc of 0 gives an empty span, where argc - 1 would turn into a
    // huge size.
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (std::holds_alternative<HelpRequest>(parsed)) {
        std::cout << UsageText("vestrel");
        return 0;
    }
    // Help was asked for, so it goes to standard output with status 0; a usage error goes to
    // standard error with ExitUsage.
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "vestrel: " << error->reason << '\n' << UsageText("vestrel");
        return ExitUsage;
    }
    return RunGame(std::get<RunnerOptions>(parsed), std::cout, std::cerr);
}
