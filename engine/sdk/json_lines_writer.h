// The JSON Lines form of SDK journal records: one JSON object per line,
//   {"seq":1,"frame":0,"time":0.0,"sdk":"events","call":"report",
//    "fields":{"name":"level_start","parameters":{"level_number":0}}}
// with the fields, and event parameters, in the order they were given. Text
// is escaped as JSON requires; bytes that are not valid UTF-8 become U+FFFD.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/sdk/sdk_record.h"

namespace Vestrel::Engine {

class SdkJournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record as one line of JSON, without the line break.
std::string ToJsonLine(const SdkRecord& record);

// How a journal file that exists already is opened.
enum class JournalFileMode { Truncate, Append };

// Appends records to a file, each line handed to the system before Write
// returns. A line that cannot be written whole (a full disk, a file size
// limit) is taken back off a regular file through the writer's own
// descriptor, to the end of the last line this writer knows whole, so the
// file keeps whole lines only and a later run appends after the last of
// them. After a failed write every later write fails too.
class JsonLinesWriter {
public:
    // Creates the file, or truncates or appends to one that exists; throws
    // SdkJournalError, with the system's reason, when it cannot.
    explicit JsonLinesWriter(const std::filesystem::path& path, JournalFileMode mode = JournalFileMode::Truncate);
    // Takes over a descriptor opened for appending (and whatever lock it
    // holds); `name` is the file's name in messages. The lines already in a
    // regular file count as whole.
    JsonLinesWriter(int descriptor, std::string name);
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;
    ~JsonLinesWriter();

    // Throws SdkJournalError, with the system's reason, when the line cannot
    // be written.
    void Write(const SdkRecord& record);

private:
    int _descriptor;
    std::string _name;
    bool _regularFile = false;
    std::optional<std::string> _failure;  // the first failed write, which every later one repeats
    std::uintmax_t _wholeLinesSize = 0;  // bytes of the file up to the end of the last whole line
};

}  // namespace Vestrel::Engine
