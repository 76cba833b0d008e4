/*
 * Converts registration days between calendar values and text, and counts the days since one. The
 * parser accepts what RegistrationDayText writes for four-digit years, so a stored day can be read
 * back and passed to WholeDaysBetween.
 */
#include "analytics/registration_day.h"

#include <cstdio>

#include "core/saturating_int.h"

namespace Tolvane::Analytics {

namespace {

// The number written in text[start, start + count), when every character there is a digit.
std::optional<int> Digits(std::string_view text, std::size_t start, std::size_t count) {
    // Callers keep the range inside the text and ask for at most four digits, so the sum stays far
    // below the int limit.
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string TwoDigits(unsigned value) {
    char text[3];
    // The remainder keeps the output to two digits plus the terminator, which fills the buffer
    // exactly.
    std::snprintf(text, sizeof text, "%02u", value % 100u);
    return text;
}

}  // namespace

std::string RegistrationDayText(std::chrono::year_month_day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u 00:00:00", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::optional<std::chrono::sys_seconds> ParseRegistrationDay(std::string_view text) {
    constexpr std::size_t dateLength = 10;
    constexpr std::size_t dateTimeLength = 19;
    // Must come first: the fixed positions read below exist only at these two lengths.
    if (text.size() != dateLength && text.size() != dateTimeLength) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                     std::chrono::day{static_cast<unsigned>(*day)}};
    // Digits alone allow days such as 2026-02-30; this rejects them.
    if (!date.ok()) return std::nullopt;
    std::chrono::sys_seconds result{std::chrono::sys_days{date}};
    if (text.size() == dateLength) return result;
    if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') return std::nullopt;
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return result + std::chrono::hours{*hour} + std::chrono::minutes{*minute} + std::chrono::seconds{*second};
}

std::string ShortDateText(std::chrono::year_month_day day, const Vestrel::Core::FormatProvider& provider) {
    // Adding 100 keeps a negative year's remainder positive before the unsigned cast; TwoDigits
    // drops it again: 2026 gives 126, then "26".
    const auto year = static_cast<unsigned>(static_cast<int>(day.year()) % 100 + 100);
    return TwoDigits(static_cast<unsigned>(day.day())) + provider.DateSeparator +
           TwoDigits(static_cast<unsigned>(day.month())) + provider.DateSeparator + TwoDigits(year);
}

std::int32_t WholeDaysBetween(std::chrono::sys_seconds since, std::chrono::year_month_day today) {
    const std::chrono::sys_seconds startOfToday{std::chrono::sys_days{today}};
    // From 27 December 18:00 to the start of the 28th is six hours, so 0 days; a `since` two full
    // days ahead gives -2.
    return Vestrel::Core::SaturateToInt32(std::chrono::duration_cast<std::chrono::days>(startOfToday - since).count());
}

}  // namespace Tolvane::Analytics
