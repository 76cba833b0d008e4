// The two files a run writes, taken before anything is read from them: the
// save and the analytics journal. Each is held with an exclusive advisory
// lock (flock) for the whole run, so that a second run on either stops at
// once instead of mixing two games in one file; the lock dies with its
// process, so a killed run blocks nobody. Both are opened without blocking
// and accepted only as regular files or new ones; the journal may also be
// /dev/null, for no journal. They must be two files, and the journal no
// SQLite database.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/runner/runner_options.h"
#include "engine/sdk/json_lines_writer.h"

namespace Vestrel::Runner {

// A file the run cannot take, with the exit status that says why (ExitError
// or ExitUsage).
class RunFilesError : public std::runtime_error {
public:
    RunFilesError(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

// An open descriptor, closed with its owner (and with it the lock it holds).
class HeldDescriptor {
public:
    HeldDescriptor() = default;
    explicit HeldDescriptor(int descriptor) : _descriptor(descriptor) {}
    HeldDescriptor(HeldDescriptor&& other) noexcept : _descriptor(other.Release()) {}
    HeldDescriptor& operator=(HeldDescriptor&& other) noexcept;
    ~HeldDescriptor();

    int Get() const { return _descriptor; }
    bool IsOpen() const { return _descriptor >= 0; }
    int Release();

private:
    int _descriptor = -1;
};

class RunFiles {
public:
    // Takes the save (made empty when missing; the store fills it), then the
    // journal. Throws RunFilesError naming the file, and then leaves no file
    // it made behind.
    explicit RunFiles(const RunnerOptions& options);

    // Once the store is open: when it moved a damaged save aside and made a
    // new one at the path, the new file is held from now on. Throws
    // RunFilesError when another run took the new file first.
    void HoldTheSaveAtItsPath();

    // The journal's writer over the held descriptor, lock and all; none for
    // /dev/null. Given once.
    std::unique_ptr<Engine::JsonLinesWriter> TakeJournal();

private:
    // Opens the save (made when missing), checks that it is a regular file,
    // locks it and holds it in place of the one held before; returns whether
    // it was made.
    bool HoldTheSave();

    std::filesystem::path _savePath;
    std::filesystem::path _journalPath;
    HeldDescriptor _save;
    HeldDescriptor _journal;
    dev_t _saveDevice = 0;
    ino_t _saveInode = 0;
};

}  // namespace Vestrel::Runner
