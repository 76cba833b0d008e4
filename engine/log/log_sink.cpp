/*
 * Passes each log line straight to the registered listeners, on the caller's stack, with nothing
 * queued. A capture is itself one such listener, registered for its own lifetime.
 */
#include "engine/log/log_sink.h"

#include <algorithm>

namespace Vestrel::Engine {

void LogSink::Write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    // A listener may add or remove listeners; walk a copy of the list.
    auto listeners = _listeners;
    // A listener removed during this walk still gets the current line; one added now first hears
    // the next write.
    for (const auto& [id, listener] : listeners) listener(line);
}

std::uint64_t LogSink::AddListener(Listener listener) {
    std::uint64_t id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void LogSink::RemoveListener(std::uint64_t id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

// The listener holds this object's address, and the destructor calls the sink, so the sink must
// outlive the capture.
LogCapture::LogCapture(LogSink& sink)
    : _sink(sink), _id(sink.AddListener([this](const LogLine& line) { _lines.push_back(line); })) {}

LogCapture::~LogCapture() { _sink.RemoveListener(_id); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(_lines.size());
    for (const LogLine& line : _lines) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [text](const LogLine& line) { return line.text == text; });
}

}  // namespace Vestrel::Engine
