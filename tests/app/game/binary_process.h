// The vestrel binary as a child process: started with arguments, its output
// sent to files, waited for or killed from outside.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace Vestrel::Runner::Testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BinaryProcess {
public:
    // Starts the binary in `folder` with stdout and stderr going to files there.
    BinaryProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments)
        : _out(folder / "stdout.txt"), _err(folder / "stderr.txt") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv{VESTREL_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        const int failed = posix_spawn(&_pid, VESTREL_BINARY, &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            throw std::runtime_error("cannot start " + std::string(VESTREL_BINARY) + ": " + std::strerror(failed));
        }
    }
    BinaryProcess(const BinaryProcess&) = delete;
    BinaryProcess& operator=(const BinaryProcess&) = delete;
    ~BinaryProcess() {
        if (_pid > 0 && !_waited) {
            kill(_pid, SIGKILL);
            Wait();
        }
    }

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
    std::string Out() const { return ReadWholeFile(_out); }
    std::string Err() const { return ReadWholeFile(_err); }

private:
    std::filesystem::path _out;
    std::filesystem::path _err;
    pid_t _pid = -1;
    int _status = 0;
    bool _waited = false;
};

}  // namespace Vestrel::Runner::Testing
