/*
 * Passes reports and flushes straight to the journal and buffers nothing itself, so a flush is
 * simply one more record after the reports before it.
 */
#include "engine/sdk/event_sdk.h"

#include <string>
#include <utility>

namespace Vestrel::Engine {

void EventSdk::Report(std::string_view name) { _journal.Append("events", "report", {{"name", std::string(name)}}); }

void EventSdk::Report(std::string_view name, EventParameters parameters) {
    _journal.Append("events", "report", {{"name", std::string(name)}, {"parameters", std::move(parameters)}});
}

void EventSdk::Flush() { _journal.Append("events", "flush"); }

}  // namespace Vestrel::Engine
