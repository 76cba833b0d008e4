// The ordered journal of every call made to the SDK stand-ins. Each call is
// one record, numbered in call order and stamped with the world's frame and
// scaled game time. The journal keeps its records in memory (tests read them)
// and, once WriteTo has named a file, appends each record to it as one JSON
// line, flushed before the call returns (real runs).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/json_lines_writer.h"
#include "engine/sdk/sdk_record.h"

namespace Vestrel::Engine {

class Clock;

class SdkJournal {
public:
    explicit SdkJournal(const Clock& clock);

    const SdkRecord& Append(std::string_view sdk, std::string_view call, SdkFields fields = {});

    // The records kept so far, in call order.
    const std::vector<SdkRecord>& Records() const { return _records; }
    // Off for long runs that only need the file; records already kept stay.
    void SetKeepInMemory(bool keep) { _keepInMemory = keep; }
    void ClearRecords() { _records.clear(); }

    // Appends every later record to this JSON Lines file (created, or
    // truncated or appended to as mode says); throws SdkJournalError when it
    // cannot be opened.
    void WriteTo(const std::filesystem::path& path, JournalFileMode mode = JournalFileMode::Truncate);
    // Appends every later record through this writer.
    void WriteTo(std::unique_ptr<JsonLinesWriter> file);
    void StopWriting() { _file.reset(); }
    // The first failure to write a record to the file: Append threw it, but a
    // caller that swallows exceptions (an engine hook) can still learn of it.
    // It stays set until the next WriteTo.
    const std::optional<std::string>& WriteFailure() const { return _writeFailure; }

private:
    const Clock& _clock;
    std::vector<SdkRecord> _records;
    std::unique_ptr<JsonLinesWriter> _file;
    std::optional<std::string> _writeFailure;
    SdkRecord _last;  // the latest record, when records are not kept
    std::uint64_t _nextSeq = 1;
    bool _keepInMemory = true;
};

}  // namespace Vestrel::Engine
