/*
 * Builds the publisher's events from counters kept in the world's settings. Start raises the
 * session count and then sends the session events, which also settle the registration day and the
 * days in game. The other senders are called from outside and read the stored level or the network
 * state at that moment. All of them end in the SendAppMetricaEvent overload that takes a parameter
 * list, where the observer can watch.
 */
#include "analytics/tolvane_analytics.h"

#include <typeinfo>
#include <utility>

#include "analytics/registration_day.h"
#include "analytics/whole_seconds.h"
#include "core/format_provider.h"
#include "core/saturating_int.h"
#include "engine/world/world.h"

namespace Tolvane::Analytics {

namespace {

// Makes an owned string, so a parameter holds its own characters rather than the caller's view.
std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

// The downcast relies on the record under this type holding an Analytics, which is what Awake
// stores there.
Analytics* Analytics::Instance(Vestrel::Engine::World& world) {
    return static_cast<Analytics*>(world.SingletonRecord(typeid(Analytics)).Get());
}

// Overwrites the record unconditionally, so the latest instance to awake replaces an earlier one.
void Analytics::Awake() { GetWorld().SingletonRecord(typeid(Analytics)) = Vestrel::Engine::Ref<Component>(this); }

void Analytics::Start() { SendGameStart(); }

void Analytics::SendGameStart() {
    // Stored before the session builder runs, so the session counts whatever happens later.
    SetSessionCount(Vestrel::Core::SaturatingAdd(SessionCount(), 1));
    SendSession(SessionCount());
}

void Analytics::SendSession(std::int32_t sessionCount) {
    Vestrel::Engine::World& world = GetWorld();
    const std::chrono::year_month_day today = world.Sdk().Today();
    // A missing key marks the first session. The day has to be stored here: RegDay falls back to
    // today, so without the write every later session would count 0 days.
    if (!world.Settings().HasKey(RegDayKey)) {
        SetRegDay(RegistrationDayText(today));
        SendAppMetricaEvent("reg_day", ShortDateText(today, Vestrel::Core::FormatProvider::Current()), false);
    }
    const std::string regDay = RegDay();
    if (auto registered = ParseRegistrationDay(regDay)) {
        // Registered on 2026-12-27 and played on 2026-12-30 gives 3.
        _daysInGame = WholeDaysBetween(*registered, today);
    } else {
        // The unreadable text stays in the settings, so the warning returns each session until the
        // value is replaced.
        _daysInGame = 0;
        world.Log().Warning("Unreadable registration day \"" + regDay + "\": days in game counted as 0");
    }
    SendAppMetricaEvent("days_in_game", _daysInGame, false);
    SendAppMetricaEvent("session_count", sessionCount, false);
}

void Analytics::SendLevelStart() { SendAppMetricaEvent("level_start", Level(), false); }

void Analytics::SendLevelFinish(bool isWin) {
    const std::int32_t playTime = Vestrel::Game::WholeSeconds(GetWorld().Time().TimeSinceLevelLoadTicks());
    SendAppMetricaEvent("level_finish",
                        {{"level_number", Level()}, {"result", Text(isWin ? "win" : "lose")}, {"play_time", playTime}},
                        false);
    // Raised only after the event is built, so the event names the level just played: with 4
    // stored, level_finish carries 4 and 5 is stored. At the int maximum the counter stays put.
    SetLevel(Vestrel::Core::SaturatingAdd(Level(), 1));
}

Analytics::Parameters Analytics::VideoAdsParameters(std::string_view type, std::string_view placement,
                                                    std::string_view result) const {
    return {{"ad_type", Text(type)},
            {"placement", Text(placement)},
            {"result", Text(result)},
            {"connection", HasInternetConnection()}};
}

void Analytics::SendVideoAdsAvailable(std::string_view type, std::string_view placement, std::string_view result) {
    SendAppMetricaEvent("video_ads_available", VideoAdsParameters(type, placement, result), false);
}

void Analytics::SendVideoAdsStarted(std::string_view type, std::string_view placement, std::string_view result) {
    SendAppMetricaEvent("video_ads_started", VideoAdsParameters(type, placement, result), false);
}

void Analytics::SendVideoAdsWatch(std::string_view type, std::string_view placement, std::string_view result) {
    Parameters parameters = VideoAdsParameters(type, placement, result);
    // Only the watch event adds the level to the shared ad parameters.
    parameters.push_back({"level_number", Level()});
    SendAppMetricaEvent("video_ads_watch", parameters, false);
}

void Analytics::SendRateUs(bool isPressedYes) {
    // The answer is sent as a rating: 5 for yes, 1 for no.
    SendAppMetricaEvent("rate_us", {{"show_reason", Text("new_player")}, {"rate_result", isPressedYes ? 5 : 1}}, false);
}

// The currency argument is accepted but not part of the event.
void Analytics::SendSoftSpent(std::string_view productType, std::string_view productName, std::string_view /*currency*/,
                              int amount) {
    SendAppMetricaEvent("soft_spend", {{"type", Text(productType)}, {"name", Text(productName)}, {"amount", amount}},
                        false);
}

void Analytics::SendAppMetricaEvent(std::string_view eventName, const Parameters& parameters, bool isSendBuffer) {
    // The publisher's events go nowhere in this game.
    if (_sendObserver) _sendObserver(eventName, parameters, isSendBuffer);
}

void Analytics::SendAppMetricaEvent(std::string_view eventName, Value value, bool isSendBuffer) {
    // The event name doubles as the key: a third session is sent as session_count with
    // {session_count: 3}.
    SendAppMetricaEvent(eventName, Parameters{{std::string(eventName), std::move(value)}}, isSendBuffer);
}

// An empty store reads as 0, so the first session is number 1.
std::int32_t Analytics::SessionCount() const { return GetWorld().Settings().GetInt(SessionCountKey, 0); }

void Analytics::SetSessionCount(std::int32_t count) { GetWorld().Settings().SetInt(SessionCountKey, count); }

std::string Analytics::RegDay() const {
    return GetWorld().Settings().GetString(RegDayKey, RegistrationDayText(GetWorld().Sdk().Today()));
}

void Analytics::SetRegDay(std::string_view day) { GetWorld().Settings().SetString(RegDayKey, day); }

// Counts from 1 when nothing is stored, unlike the zero-based level of the game's own facade.
std::int32_t Analytics::Level() const { return GetWorld().Settings().GetInt(LevelKey, 1); }

void Analytics::SetLevel(std::int32_t level) { GetWorld().Settings().SetInt(LevelKey, level); }

bool Analytics::HasInternetConnection() const {
    // Every state except NotReachable counts as connected, whatever the kind of network.
    return GetWorld().Sdk().Reachability() != Vestrel::Engine::NetworkReachability::NotReachable;
}

}  // namespace Tolvane::Analytics
