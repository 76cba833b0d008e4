// The world's log output: lines with a level, handed to every listener in
// the order the listeners were added. Tests capture it with LogCapture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vestrel::Engine {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogSink {
public:
    using Listener = std::function<void(const LogLine&)>;

    void Write(LogLevel level, std::string text);
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    // Returns an id for RemoveListener.
    std::uint64_t AddListener(Listener listener);
    void RemoveListener(std::uint64_t id);

private:
    std::vector<std::pair<std::uint64_t, Listener>> _listeners;
    std::uint64_t _nextId = 1;
};

// Records every line written to a sink while it lives.
class LogCapture {
public:
    explicit LogCapture(LogSink& sink);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<LogLine>& Lines() const { return _lines; }
    // The texts alone, in order.
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    LogSink& _sink;
    std::uint64_t _id;
    std::vector<LogLine> _lines;
};

}  // namespace Vestrel::Engine
