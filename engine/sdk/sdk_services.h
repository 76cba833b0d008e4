// The outside services the analytics code talks to, owned by the World like
// its settings store: the SDK journal, the social, progression and event SDK
// stand-ins that write to it, today's date and network reachability. The
// date and the reachability are settable; by default the date is the local
// calendar date at the moment it is asked for and the network is reachable.
// Reading them makes no journal record.
#pragma once

#include <chrono>
#include <optional>

#include "engine/sdk/event_sdk.h"
#include "engine/sdk/progression_sdk.h"
#include "engine/sdk/sdk_journal.h"
#include "engine/sdk/social_sdk.h"

namespace Vestrel::Engine {

class Clock;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class SdkServices {
public:
    explicit SdkServices(const Clock& clock);
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    SdkJournal& Journal() { return _journal; }
    SocialSdk& Social() { return _social; }
    ProgressionSdk& Progression() { return _progression; }
    EventSdk& Events() { return _events; }

    std::chrono::year_month_day Today() const;
    void SetToday(std::chrono::year_month_day today) { _today = today; }
    // Back to the local calendar date.
    void UseLocalDate() { _today.reset(); }

    NetworkReachability Reachability() const { return _reachability; }
    void SetReachability(NetworkReachability reachability) { _reachability = reachability; }

private:
    SdkJournal _journal;
    SocialSdk _social{_journal};
    ProgressionSdk _progression{_journal};
    EventSdk _events{_journal};
    std::optional<std::chrono::year_month_day> _today;
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Vestrel::Engine
