/*
 * Holds the event names, parameter keys and debug texts of the named reports. Each public sender
 * hands its data to one of two private helpers, which reach the event SDK and the log through the
 * world. Parameter values are stated once: the log pieces refer to them by key, so the log line
 * and the report cannot carry different values.
 */
#include "analytics/app_mertica_events.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/composite_format.h"

namespace Vestrel::Game {

namespace {

// Looks up the first parameter with this key and wraps its value for formatting. The key must be
// present, because the search result is used directly; the senders below meet this by naming in
// their log pieces only keys they also put in the parameters.
Core::FormatArgument ValueOf(const Engine::EventParameters& parameters, std::string_view key) {
    auto found = std::find_if(parameters.begin(), parameters.end(),
                              [key](const Engine::EventParameter& parameter) { return parameter.key == key; });
    return std::visit([](const auto& value) { return Core::FormatArgument(value); }, found->value);
}

// Builds the value from an owned copy of the characters, so it does not depend on the caller's
// view staying alive.
Engine::EventValue Text(std::string_view text) { return std::string(text); }

}  // namespace

void AppMerticaEvents::SendWithoutParameters(std::string_view name) {
    GetWorld().Sdk().Events().Report(name);
    GetWorld().Log().Info("AppMetrica event: " + std::string(name));
}

void AppMerticaEvents::SendWithParameters(std::string_view name, Engine::EventParameters parameters,
                                          std::initializer_list<LogPiece> logLine, Flush flush) {
    std::string line;
    // Runs before the parameters are moved into the report, since it still reads them. Each piece
    // is formatted alone, which is why every pattern uses {0}: level 3 finished in 42 seconds
    // gives "AppMetrica event: level_complete : levelNumber: 3, time_spend : 42".
    for (const LogPiece& piece : logLine) line += Core::FormatComposite(piece.pattern, {ValueOf(parameters, piece.key)});
    GetWorld().Log().Info(std::move(line));
    Engine::EventSdk& events = GetWorld().Sdk().Events();
    events.Report(name, std::move(parameters));
    // Comes after Report, so the event just reported is already with the SDK when the flush is
    // asked for.
    if (flush == Flush::Yes) events.Flush();
}

void AppMerticaEvents::SendGameStart() { SendWithoutParameters("game_start"); }

void AppMerticaEvents::SendMenuOpen() { SendWithoutParameters("main_menu"); }

void AppMerticaEvents::SendSessionEnd() { SendWithoutParameters("session_end"); }

// The index is sent as given; the analytics facade passes the zero-based level, so the first level
// arrives as 0.
void AppMerticaEvents::SendLevelStart(int index) {
    SendWithParameters("level_start", {{"level_number", index}},
                       {{"AppMetrica event: level_start : levelNumber:{0}", "level_number"}}, Flush::Yes);
}

void AppMerticaEvents::SendLevelComplite(int index, int time_spent) {
    SendWithParameters("level_complete", {{"level_number", index}, {"time_spent", time_spent}},
                       {{"AppMetrica event: level_complete : levelNumber: {0},", "level_number"},
                        {" time_spend : {0}", "time_spent"}},
                       Flush::Yes);
}

void AppMerticaEvents::SendLevelFail(int index, int time_spent, std::string_view reason) {
    // The log label differs from the key: the text says time_spend, but the lookup needs
    // time_spent.
    SendWithParameters("fail", {{"level_number", index}, {"time_spent", time_spent}, {"reason", Text(reason)}},
                       {{"AppMetrica event: fail : levelNumber: {0},", "level_number"},
                        {" time_spend : {0},", "time_spent"},
                        {" reason : {0}", "reason"}},
                       Flush::No);
}

void AppMerticaEvents::SendLevelRestart(int index) {
    SendWithParameters("restart", {{"level_number", index}},
                       {{"AppMetrica event: restart : levelNumber:{0}", "level_number"}}, Flush::Yes);
}

// Price and count travel as separate parameters; no total is computed here.
void AppMerticaEvents::SendCurrencySpend(std::string_view currency, std::string_view type, std::string_view item,
                                         int price, int count) {
    SendWithParameters("currency_spent",
                       {{"currency", Text(currency)},
                        {"type", Text(type)},
                        {"item", Text(item)},
                        {"price", price},
                        {"count", count}},
                       {{"AppMetrica event: currency_spent : currency: {0},", "currency"},
                        {" type : {0},", "type"},
                        {" item : {0}", "item"},
                        {" price: {0}", "price"},
                        {" count: {0}", "count"}},
                       Flush::No);
}

void AppMerticaEvents::SendCurrencyGain(std::string_view currency, std::string_view source, int amount, int count) {
    SendWithParameters("currency_gained",
                       {{"currency", Text(currency)}, {"source", Text(source)}, {"amount", amount}, {"count", count}},
                       {{"AppMetrica event: currency_gained : currency: {0},", "currency"},
                        {" source : {0},", "source"},
                        {" amount: {0}", "amount"},
                        {" count: {0}", "count"}},
                       Flush::No);
}

}  // namespace Vestrel::Game
