/*
 * Renders journal records as single JSON lines and appends them to a descriptor that the writer
 * owns and closes. Write loops until the system has taken the whole line. The size after the last
 * complete line is tracked, so a failed write can be cut back to it; the stored failure then
 * blocks later writes.
 */
#include "engine/sdk/json_lines_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <type_traits>
#include <utility>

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

std::string SystemReason(int error) { return std::generic_category().message(error); }

int OpenForAppending(const std::filesystem::path& path, JournalFileMode mode) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (mode == JournalFileMode::Truncate ? O_TRUNC : 0);
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0) {
        throw SdkJournalError("Cannot open the SDK journal file \"" + path.string() + "\": " + SystemReason(errno) + ".");
    }
    return descriptor;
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
    // Indent -1 keeps the object on one line, and line breaks inside text are escaped. The default
    // error handler would throw on invalid UTF-8.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonLinesWriter::JsonLinesWriter(const std::filesystem::path& path, JournalFileMode mode)
    : JsonLinesWriter(OpenForAppending(path, mode), path.string()) {}

JsonLinesWriter::JsonLinesWriter(int descriptor, std::string name) : _descriptor(descriptor), _name(std::move(name)) {
    struct stat status {};
    // Pipes and devices cannot be cut back; for them, or when fstat fails, the flag stays false
    // and Write skips the truncation.
    if (::fstat(_descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        _regularFile = true;
        _wholeLinesSize = static_cast<std::uintmax_t>(status.st_size);
    }
}

JsonLinesWriter::~JsonLinesWriter() { ::close(_descriptor); }

void JsonLinesWriter::Write(const SdkRecord& record) {
    if (_failure) throw SdkJournalError(*_failure);
    std::string line = ToJsonLine(record);
    line += '\n';
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t result = ::write(_descriptor, line.data() + written, line.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
            continue;
        }
        // A result of zero sets no errno, so it counts as EIO and ends the loop.
        const int error = result < 0 ? errno : EIO;
        if (error == EINTR) continue;
        // Part of the line may have reached the file: cut it off again.
        if (_regularFile) (void)::ftruncate(_descriptor, static_cast<off_t>(_wholeLinesSize));
        _failure = "Cannot write to the SDK journal file \"" + _name + "\": " + SystemReason(error) + ".";
        throw SdkJournalError(*_failure);
    }
    // Counted only once the line is complete: 100 bytes plus a 50-byte line gives 150. If the next
    // write fails 20 bytes in, the file is cut from 170 back to 150.
    _wholeLinesSize += line.size();
}

}  // namespace Vestrel::Engine
