// A SQLite file system for tests: it hands every call to the default one, but
// can fail reads of the main database file or writes of any file with a chosen
// error, or open the main database read-only. These are the faults a device
// shows (failing storage, a full disk, a write-protected file), made on demand
// and independent of the user the tests run as.
#pragma once

#include <sqlite3.h>

#include <stdexcept>

namespace Vestrel::Engine {

class FaultySqliteVfs {
public:
    // SQLITE_OK for none.
    int readError = SQLITE_OK;
    int writeError = SQLITE_OK;
    bool readOnly = false;

    // Serves every connection opened while it lives.
    FaultySqliteVfs() : _real(sqlite3_vfs_find(nullptr)) {
        if (_real == nullptr) throw std::runtime_error("SQLite has no default file system.");
        _vfs.iVersion = 2;
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.mxPathname = _real->mxPathname;
        _vfs.zName = "vestrel-faulty";
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        _vfs.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return Real(v)->xDelete(Real(v), name, sync); };
        _vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return Real(v)->xAccess(Real(v), name, flags, out);
        };
        _vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
            return Real(v)->xFullPathname(Real(v), name, size, out);
        };
        _vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) { return Real(v)->xRandomness(Real(v), size, out); };
        _vfs.xSleep = [](sqlite3_vfs* v, int micros) { return Real(v)->xSleep(Real(v), micros); };
        _vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
        _vfs.xGetLastError = [](sqlite3_vfs* v, int size, char* out) { return Real(v)->xGetLastError(Real(v), size, out); };
        _vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return Real(v)->xCurrentTimeInt64(Real(v), out);
        };
        sqlite3_vfs_register(&_vfs, 1);
    }
    FaultySqliteVfs(const FaultySqliteVfs&) = delete;
    FaultySqliteVfs& operator=(const FaultySqliteVfs&) = delete;
    ~FaultySqliteVfs() { sqlite3_vfs_unregister(&_vfs); }

private:
    // Our part of an open file; the default file system's part follows it.
    struct File {
        sqlite3_file base;
        FaultySqliteVfs* owner;
        bool mainDatabase;
        sqlite3_file* Inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static_assert(sizeof(File) % alignof(sqlite3_int64) == 0, "the default file system's part must stay aligned");

    static sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<FaultySqliteVfs*>(vfs->pAppData)->_real; }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Inner(sqlite3_file* file) { return Of(file).Inner(); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultySqliteVfs*>(vfs->pAppData);
        File& ours = Of(file);
        ours.base.pMethods = nullptr;
        ours.owner = self;
        ours.mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        if (ours.mainDatabase && self->readOnly) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int result = self->_real->xOpen(self->_real, name, ours.Inner(), flags, outFlags);
        // SQLite closes a file whose methods are set, even when its open failed.
        if (ours.Inner()->pMethods != nullptr) ours.base.pMethods = &Methods;
        return result;
    }

    static constexpr sqlite3_io_methods Methods{
        1,
        [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            const File& ours = Of(f);
            if (ours.mainDatabase && ours.owner->readError != SQLITE_OK) return ours.owner->readError;
            return Inner(f)->pMethods->xRead(Inner(f), data, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (Of(f).owner->writeError != SQLITE_OK) return Of(f).owner->writeError;
            return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); },
        [](sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); },
        [](sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); },
        [](sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); },
        [](sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); },
        [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); },
        [](sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); },
        // Version 1: no shared memory (so no WAL) and no memory mapping.
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs{};
};

}  // namespace Vestrel::Engine
