/*
 * Builds the journal on the given clock and answers today's date, from the set value if there is
 * one, otherwise from the system's local time.
 */
#include "engine/sdk/sdk_services.h"

#include <ctime>

namespace Vestrel::Engine {

namespace {

std::chrono::year_month_day LocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace

SdkServices::SdkServices(const Clock& clock) : _journal(clock) {}

std::chrono::year_month_day SdkServices::Today() const { return _today ? *_today : LocalDate(); }

}  // namespace Vestrel::Engine
