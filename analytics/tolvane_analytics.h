// The publisher's analytics facade. It counts sessions, keeps the
// registration day and a level counter of its own in the settings store, and
// shapes the publisher's standard events. Every event leaves through one send
// hook, which drops it: only the stored counters change. When the component
// starts it counts a session and builds the session events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/events/delegate.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {
class World;
}

namespace Tolvane::Analytics {

class Analytics : public Vestrel::Engine::Component {
public:
    using Value = std::variant<std::string, std::int32_t, bool>;
    struct Parameter {
        std::string key;
        Value value;
    };
    using Parameters = std::vector<Parameter>;

    static constexpr std::string_view RegDayKey = "RegDayKey";
    static constexpr std::string_view SessionCountKey = "SessionCountKey";
    static constexpr std::string_view LevelKey = "LevelKey";

    // The facade of this world created last, or nullptr.
    static Analytics* Instance(Vestrel::Engine::World& world);
    // Whole days since the registration day, as of the last session.
    std::int32_t DaysInGame() const { return _daysInGame; }

    void Awake() override;
    void Start() override;

    void SendLevelStart();
    // "LevelKey" goes up by one, win or lose.
    void SendLevelFinish(bool isWin);
    void SendVideoAdsAvailable(std::string_view type, std::string_view placement, std::string_view result);
    void SendVideoAdsStarted(std::string_view type, std::string_view placement, std::string_view result);
    void SendVideoAdsWatch(std::string_view type, std::string_view placement, std::string_view result);
    void SendRateUs(bool isPressedYes);
    void SendSoftSpent(std::string_view productType, std::string_view productName, std::string_view currency,
                       int amount);

    // Sees every event the send hook drops (name, parameters, send-buffer
    // flag). The game leaves it empty; tests watch through it.
    Vestrel::Engine::Delegate<std::string_view, const Parameters&, bool> _sendObserver;

private:
    void SendGameStart();
    void SendSession(std::int32_t sessionCount);
    void SendAppMetricaEvent(std::string_view eventName, const Parameters& parameters, bool isSendBuffer);
    // The one-entry form: {eventName: value}.
    void SendAppMetricaEvent(std::string_view eventName, Value value, bool isSendBuffer);
    Parameters VideoAdsParameters(std::string_view type, std::string_view placement, std::string_view result) const;

    std::int32_t SessionCount() const;
    void SetSessionCount(std::int32_t count);
    std::string RegDay() const;
    void SetRegDay(std::string_view day);
    std::int32_t Level() const;
    void SetLevel(std::int32_t level);
    bool HasInternetConnection() const;

    std::int32_t _daysInGame = 0;
};

}  // namespace Tolvane::Analytics
