/*
 * Numbers and stamps each SDK call, writes it to the file if one is set, then keeps it in memory.
 */
#include "engine/sdk/sdk_journal.h"

#include <string>
#include <utility>

#include "engine/time/clock.h"

namespace Vestrel::Engine {

SdkJournal::SdkJournal(const Clock& clock) : _clock(clock) {}

const SdkRecord& SdkJournal::Append(std::string_view sdk, std::string_view call, SdkFields fields) {
    // The number is used up even if the write throws: when record 5 fails it is not kept, and the
    // next is 6.
    SdkRecord record{_nextSeq++, _clock.FrameCount(), _clock.TimeTicks(), std::string(sdk), std::string(call),
                     std::move(fields)};
    if (_file) {
        try {
            _file->Write(record);
        } catch (const SdkJournalError& error) {
            if (!_writeFailure) _writeFailure = error.what();
            throw;
        }
    }
    if (!_keepInMemory) {
        _last = std::move(record);
        return _last;
    }
    _records.push_back(std::move(record));
    return _records.back();
}

void SdkJournal::WriteTo(const std::filesystem::path& path, JournalFileMode mode) {
    // The new writer is built first, so a failed open leaves the current one in place.
    WriteTo(std::make_unique<JsonLinesWriter>(path, mode));
}

void SdkJournal::WriteTo(std::unique_ptr<JsonLinesWriter> file) {
    _file = std::move(file);
    _writeFailure.reset();
}

}  // namespace Vestrel::Engine
