// Stand-in for the event-analytics SDK: a report by name, with or without
// ordered parameters, and the flush of buffered events. Every call is a
// journal record under "events".
#pragma once

#include <string_view>

#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Engine {

class EventSdk {
public:
    explicit EventSdk(SdkJournal& journal) : _journal(journal) {}

    void Report(std::string_view name);
    void Report(std::string_view name, EventParameters parameters);
    void Flush();

private:
    SdkJournal& _journal;
};

}  // namespace Vestrel::Engine
