// Feeds the lines of a log sink into an SDK journal while it lives, so that a
// test reads the SDK calls and the log lines around them in one order. Each
// line is a record under "log" whose call is the level ("info", "warning",
// "error") and whose one field "text" is the line.
#pragma once

#include <cstdint>

#include "engine/log/log_sink.h"
#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Engine {

class JournalLogFeed {
public:
    JournalLogFeed(LogSink& log, SdkJournal& journal);
    JournalLogFeed(const JournalLogFeed&) = delete;
    JournalLogFeed& operator=(const JournalLogFeed&) = delete;
    ~JournalLogFeed();

private:
    LogSink& _log;
    std::uint64_t _listener;
};

}  // namespace Vestrel::Engine
