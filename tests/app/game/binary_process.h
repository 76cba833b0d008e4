// The vestrel binary as a child process: started with arguments (in a
// folder of choice, with its output sent to files, to a descriptor or
// nowhere, under a file size limit), waited for, with a deadline when it
// could hang, or signalled from outside.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/temporary_directory.h"

extern char** environ;

namespace Vestrel::Runner::Testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How the child is started, beyond its arguments.
struct Launch {
    std::filesystem::path program = VESTREL_BINARY;
    // The folder it runs in; empty: the test's own.
    std::filesystem::path workingDirectory;
    // Where its standard output goes: a file opened for it (empty: stdout.txt
    // in the test's folder), or this descriptor when it is not -1.
    std::filesystem::path outputFile;
    int outputDescriptor = -1;
    // Standard descriptors (0, 1) it starts without.
    std::vector<int> closedDescriptors;
    // RLIMIT_FSIZE for the child, in bytes.
    std::optional<rlim_t> fileSizeLimit;
};

class BinaryProcess {
public:
    // Starts the program with stdout (unless the launch says otherwise) and
    // stderr going to files in `folder`.
    BinaryProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                  const Launch& launch = {})
        : _out(launch.outputFile.empty() ? folder / "stdout.txt" : launch.outputFile), _err(folder / "stderr.txt") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (launch.outputDescriptor >= 0) {
            posix_spawn_file_actions_adddup2(&actions, launch.outputDescriptor, STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (const int descriptor : launch.closedDescriptors) posix_spawn_file_actions_addclose(&actions, descriptor);
        if (!launch.workingDirectory.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, launch.workingDirectory.c_str());
        }
        // The child starts with SIGXFSZ at its default, whatever this process does with it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        std::vector<std::string> argv{launch.program.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        // A limit is inherited at the spawn: set for that moment only (this
        // process writes nothing meanwhile).
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        if (launch.fileSizeLimit) {
            const rlimit limited{*launch.fileSizeLimit, before.rlim_max};
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        const int failed = posix_spawn(&_pid, argv.front().c_str(), &actions, &attributes, pointers.data(), environ);
        if (launch.fileSizeLimit) setrlimit(RLIMIT_FSIZE, &before);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(failed));
    }
    BinaryProcess(const BinaryProcess&) = delete;
    BinaryProcess& operator=(const BinaryProcess&) = delete;
    ~BinaryProcess() {
        if (_pid > 0 && !_waited) {
            kill(_pid, SIGKILL);
            Wait();
        }
    }

    pid_t Pid() const { return _pid; }
    void Signal(int signal) { kill(_pid, signal); }
    // The raw wait status.
    int Wait() {
        if (!_waited) {
            while (waitpid(_pid, &_status, 0) < 0) {
            }
            _waited = true;
        }
        return _status;
    }
    // The exit status, or -1 when a signal ended the process.
    int ExitStatus() {
        const int status = Wait();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The exit status, or -1 for a signal, or Hung when the process had not
    // ended by the deadline (it is killed then).
    static constexpr int Hung = -2;
    int ExitStatusWithin(std::chrono::steady_clock::duration deadline) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!_waited) {
            const pid_t ended = waitpid(_pid, &_status, WNOHANG);
            if (ended == _pid) {
                _waited = true;
            } else if (std::chrono::steady_clock::now() >= end) {
                kill(_pid, SIGKILL);
                Wait();
                return Hung;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return ExitStatus();
    }
    std::string Out() const { return ReadWholeFile(_out); }
    std::string Err() const { return ReadWholeFile(_err); }

private:
    std::filesystem::path _out;
    std::filesystem::path _err;
    pid_t _pid = -1;
    int _status = 0;
    bool _waited = false;
};

// The arguments with the save and the journal in `directory`.
inline std::vector<std::string> FilesIn(const Vestrel::Testing::TemporaryDirectory& directory,
                                        std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--settings", (directory / "save.sqlite").string(), "--analytics",
                                       (directory / "analytics.jsonl").string()});
    return arguments;
}

// Waits until the process has printed `text`, or a few minutes have passed.
inline bool WaitForOutput(const BinaryProcess& process, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < end) {
        if (process.Out().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace Vestrel::Runner::Testing
