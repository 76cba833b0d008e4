// Short text of a count: below 1000 as it is, then thousands with "K" and
// millions with "M" ("1.5K", "2.5M"). The number is a 32-bit float quotient in
// the general text form of the current culture.
#pragma once

#include <cstdint>
#include <string>

namespace Vestrel::Game::ValueFormatter {

inline constexpr const char* ThousandsSuffix = "K";
inline constexpr const char* MillionsSuffix = "M";

std::string Format(std::int32_t value);

}  // namespace Vestrel::Game::ValueFormatter
