// The publisher's registration-day texts: the stored day in invariant ISO
// form ("2026-12-27 00:00:00"), read back with or without its time of day,
// and the short "dd/MM/yy" form joined by the culture's date separator.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/format_provider.h"

namespace Tolvane::Analytics {

// "yyyy-MM-dd 00:00:00".
std::string RegistrationDayText(std::chrono::year_month_day day);

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (a 'T' may stand for the space);
// anything else, or a date or time that does not exist, gives nothing.
std::optional<std::chrono::sys_seconds> ParseRegistrationDay(std::string_view text);

// Two-digit day, month and year joined by the provider's date separator.
std::string ShortDateText(std::chrono::year_month_day day, const Vestrel::Core::FormatProvider& provider);

// Whole days from `since` to the start of `today`, truncated toward zero.
std::int32_t WholeDaysBetween(std::chrono::sys_seconds since, std::chrono::year_month_day today);

}  // namespace Tolvane::Analytics
