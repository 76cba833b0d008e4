#include "app/runner/run_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "app/runner/exit_status.h"

namespace Vestrel::Runner {

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

// One of the run's files, as messages name it.
struct RunFile {
    const char* what;  // "settings file" or "analytics journal"
    const std::filesystem::path& path;
    bool mayBeNull;    // /dev/null stands for no file

    std::string Named() const { return std::string("The ") + what + " " + path.string(); }
};

RunFile SettingsFile(const std::filesystem::path& path) { return {"settings file", path, false}; }
RunFile JournalFile(const std::filesystem::path& path) { return {"analytics journal", path, true}; }

bool IsNullDevice(const struct stat& status) {
    struct stat null {};
    return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           status.st_rdev == null.st_rdev;
}

bool IsSameFile(const struct stat& status, dev_t device, ino_t inode) {
    return status.st_dev == device && status.st_ino == inode;
}

// Refuses anything but a regular file, naming what it is.
void RequireRegular(const RunFile& file, const struct stat& status) {
    if (S_ISREG(status.st_mode)) return;
    const char* kind = S_ISDIR(status.st_mode)    ? "a directory"
                       : S_ISFIFO(status.st_mode) ? "a FIFO"
                       : S_ISSOCK(status.st_mode) ? "a socket"
                       : S_ISCHR(status.st_mode)  ? "a character device"
                       : S_ISBLK(status.st_mode)  ? "a block device"
                                                  : "a special file";
    std::string message = file.Named() + " is " + kind + ", not a regular file";
    if (file.mayBeNull) message += " (name /dev/null for none)";
    throw RunFilesError(ExitError, message + ".");
}

struct OpenedFile {
    HeldDescriptor descriptor;
    struct stat status {};
    bool created = false;
};

// Opens a file that exists, or makes a new one, without blocking on what it
// is (a FIFO with no writer would hold open() for ever), and then clears the
// non-blocking flag. `access` is O_RDONLY or O_RDWR | O_APPEND.
OpenedFile OpenOrMake(const RunFile& file, int access) {
    constexpr int Flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    OpenedFile opened;
    int descriptor = -1;
    // A file made or removed by someone else between two opens: look again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        descriptor = ::open(file.path.c_str(), access | Flags);
        if (descriptor >= 0 || errno != ENOENT) break;
        descriptor = ::open(file.path.c_str(), access | Flags | O_CREAT | O_EXCL, 0644);
        opened.created = descriptor >= 0;
        if (descriptor >= 0 || errno != EEXIST) break;
    }
    if (descriptor < 0) throw RunFilesError(ExitError, file.Named() + " cannot be opened: " + SystemReason(errno) + ".");
    opened.descriptor = HeldDescriptor(descriptor);
    if (::fstat(descriptor, &opened.status) != 0) {
        throw RunFilesError(ExitError, file.Named() + " cannot be read: " + SystemReason(errno) + ".");
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags == -1 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        throw RunFilesError(ExitError, file.Named() + " cannot be opened: " + SystemReason(errno) + ".");
    }
    return opened;
}

void Lock(const RunFile& file, const HeldDescriptor& descriptor) {
    if (::flock(descriptor.Get(), LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK) {
        throw RunFilesError(ExitError, file.Named() + " is in use by another run of the game; this run stops and leaves it as it is.");
    }
    throw RunFilesError(ExitError, file.Named() + " cannot be locked: " + SystemReason(errno) + ".");
}

bool StartsWithTheSqliteHeader(const HeldDescriptor& descriptor) {
    constexpr char Header[] = "SQLite format 3";  // with its terminating zero: the first 16 bytes of a database
    char start[sizeof Header] = {};
    return ::pread(descriptor.Get(), start, sizeof start, 0) == static_cast<ssize_t>(sizeof start) &&
           std::memcmp(start, Header, sizeof Header) == 0;
}

}  // namespace

HeldDescriptor& HeldDescriptor::operator=(HeldDescriptor&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0) ::close(_descriptor);
        _descriptor = other.Release();
    }
    return *this;
}

HeldDescriptor::~HeldDescriptor() {
    if (_descriptor >= 0) ::close(_descriptor);
}

int HeldDescriptor::Release() { return std::exchange(_descriptor, -1); }

RunFiles::RunFiles(const RunnerOptions& options)
    : _savePath(options.settingsPath), _journalPath(options.analyticsPath) {
    const RunFile journal = JournalFile(_journalPath);
    // A look before opening, so that a device or a FIFO is not even opened.
    struct stat found {};
    if (::stat(_savePath.c_str(), &found) == 0) RequireRegular(SettingsFile(_savePath), found);
    const bool saveMade = HoldTheSave();
    try {
        // A new journal named like the save finds the save made just now.
        const auto requireAnotherFile = [&](const struct stat& status) {
            if (!IsSameFile(status, _saveDevice, _saveInode)) return;
            throw RunFilesError(ExitUsage, "The settings file " + _savePath.string() + " and the analytics journal " +
                                               _journalPath.string() + " are one file; name two different files.");
        };
        if (::stat(_journalPath.c_str(), &found) == 0) {
            if (IsNullDevice(found)) return;
            requireAnotherFile(found);
            RequireRegular(journal, found);
        }
        OpenedFile journalFile = OpenOrMake(journal, O_RDWR | O_APPEND);
        if (IsNullDevice(journalFile.status)) return;
        requireAnotherFile(journalFile.status);
        RequireRegular(journal, journalFile.status);
        Lock(journal, journalFile.descriptor);
        if (StartsWithTheSqliteHeader(journalFile.descriptor)) {
            throw RunFilesError(ExitUsage, journal.Named() +
                                               " is a SQLite database, not a journal (a save file?); name another file.");
        }
        _journal = std::move(journalFile.descriptor);
    } catch (...) {
        // Still locked: no other run has taken the file made here.
        if (saveMade) ::unlink(_savePath.c_str());
        throw;
    }
}

void RunFiles::HoldTheSaveAtItsPath() {
    struct stat found {};
    if (::stat(_savePath.c_str(), &found) != 0 || IsSameFile(found, _saveDevice, _saveInode)) return;
    // The file moved aside is the store's no more, and SQLite has closed it.
    HoldTheSave();
}

bool RunFiles::HoldTheSave() {
    const RunFile save = SettingsFile(_savePath);
    OpenedFile saveFile = OpenOrMake(save, O_RDONLY);
    RequireRegular(save, saveFile.status);
    Lock(save, saveFile.descriptor);
    _save = std::move(saveFile.descriptor);
    _saveDevice = saveFile.status.st_dev;
    _saveInode = saveFile.status.st_ino;
    return saveFile.created;
}

std::unique_ptr<Engine::JsonLinesWriter> RunFiles::TakeJournal() {
    if (!_journal.IsOpen()) return nullptr;
    return std::make_unique<Engine::JsonLinesWriter>(_journal.Release(), _journalPath.string());
}

}  // namespace Vestrel::Runner
