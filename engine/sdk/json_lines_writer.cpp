/*
 * Turns journal records into single-line JSON and writes them to a file. ToJsonLine builds the
 * text; JsonLinesWriter flushes after each record and counts the bytes of whole lines, so that a
 * failed write can be cut back to the last complete one.
 */
#include "engine/sdk/json_lines_writer.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/time/clock.h"

namespace Vestrel::Engine {

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const SdkValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, EventParameters>) {
                Json object = Json::object();
                for (const EventParameter& parameter : v) {
                    // A repeated key keeps its first position but takes the last value.
                    object[parameter.key] = std::visit([](const auto& x) { return Json(x); }, parameter.value);
                }
                return object;
            } else {
                return Json(v);
            }
        },
        value);
}

}  // namespace

std::string ToJsonLine(const SdkRecord& record) {
    Json fields = Json::object();
    for (const SdkField& field : record.fields) fields[field.key] = ToJson(field.value);
    Json line = Json::object();
    line["seq"] = record.seq;
    line["frame"] = record.frame;
    line["time"] = static_cast<double>(record.timeTicks) / static_cast<double>(Clock::TicksPerSecond);
    line["sdk"] = record.sdk;
    line["call"] = record.call;
    line["fields"] = std::move(fields);
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced instead of making dump
    // throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonLinesWriter::JsonLinesWriter(const std::filesystem::path& path, JournalFileMode mode)
    : _path(path), _out(path, std::ios::binary | (mode == JournalFileMode::Append ? std::ios::app : std::ios::trunc)) {
    if (!_out) throw SdkJournalError("Cannot open the SDK journal file \"" + path.string() + "\".");
    std::error_code unknownSize;
    // Counting from the existing size keeps earlier content when a failed line is cut off.
    if (mode == JournalFileMode::Append) _wholeLinesSize = std::filesystem::file_size(path, unknownSize);
    if (unknownSize) _wholeLinesSize = 0;
}

void JsonLinesWriter::Write(const SdkRecord& record) {
    const std::string line = ToJsonLine(record);
    _out << line << '\n';
    _out.flush();
    if (_out) {
        // The extra byte is the newline, which binary mode writes unchanged on every platform.
        _wholeLinesSize += line.size() + 1;
        return;
    }
    // Part of the line may have reached the file: cut it off again. The stream
    // stays failed, so every later write fails too.
    _out.close();
    std::error_code ignored;
    // Only a regular file can be cut back; a device or pipe is left as it is.
    if (std::filesystem::is_regular_file(_path, ignored)) std::filesystem::resize_file(_path, _wholeLinesSize, ignored);
    throw SdkJournalError("Cannot write to the SDK journal file \"" + _path.string() + "\".");
}

}  // namespace Vestrel::Engine
