/*
 * Registers a listener that copies log lines into the journal and removes it on destruction. The
 * listener holds the journal by reference, so both the log and the journal must outlive the feed.
 */
#include "engine/sdk/journal_log_feed.h"

namespace Vestrel::Engine {

namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

JournalLogFeed::JournalLogFeed(LogSink& log, SdkJournal& journal)
    : _log(log), _listener(log.AddListener([&journal](const LogLine& line) {
          journal.Append("log", LevelName(line.level), {{"text", line.text}});
      })) {}

JournalLogFeed::~JournalLogFeed() { _log.RemoveListener(_listener); }

}  // namespace Vestrel::Engine
