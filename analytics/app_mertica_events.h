// One sender per named report of the event-analytics service. A sender with
// parameters builds them, writes one debug log line that repeats them, then
// reports (the level start, completion and restart reports also flush); a
// sender without parameters reports first and logs after.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/sdk/sdk_record.h"
#include "gameplay/core/singleton.h"

namespace Vestrel::Game {

class AppMerticaEvents : public Singleton<AppMerticaEvents> {
public:
    void SendGameStart();
    void SendMenuOpen();
    void SendSessionEnd();
    void SendLevelStart(int index);
    void SendLevelComplite(int index, int time_spent);
    void SendLevelFail(int index, int time_spent, std::string_view reason);
    void SendLevelRestart(int index);
    void SendCurrencySpend(std::string_view currency, std::string_view type, std::string_view item, int price,
                           int count);
    void SendCurrencyGain(std::string_view currency, std::string_view source, int amount, int count);

private:
    // A piece of a debug line: its {0} is the value of the parameter `key`.
    struct LogPiece {
        std::string_view pattern;
        std::string_view key;
    };
    enum class Flush { No, Yes };

    void SendWithoutParameters(std::string_view name);
    void SendWithParameters(std::string_view name, Engine::EventParameters parameters,
                            std::initializer_list<LogPiece> logLine, Flush flush);
};

}  // namespace Vestrel::Game
