// .NET-style composite formatting: "Float4({0}f, {1}f)" with numbered
// placeholders, an optional alignment ("{0,8}", "{0,-8}") and an optional
// format string ("{0:F2}") applied to numeric arguments; "{{" and "}}" are
// literal braces. A malformed pattern, or a placeholder whose index has no
// argument, throws FormatException.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/format_provider.h"

namespace Vestrel::Core {

// One argument of a composite format: a number formatted by the placeholder's
// format string, or text that is used as it stands (a bool is the text "True"
// or "False", not a number).
class FormatArgument {
public:
    FormatArgument(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArgument(std::int32_t value) : value_(value) {}
    FormatArgument(std::uint32_t value) : value_(value) {}
    FormatArgument(float value) : value_(value) {}
    FormatArgument(std::string text) : value_(std::move(text)) {}
    FormatArgument(std::string_view text) : value_(std::string(text)) {}
    FormatArgument(const char* text) : value_(std::string(text)) {}

    std::string ToString(std::string_view format, const FormatProvider& provider) const;

private:
    std::variant<std::int32_t, std::uint32_t, float, std::string> value_;
};

std::string FormatComposite(const FormatProvider& provider, std::string_view pattern,
                            std::initializer_list<FormatArgument> arguments);

inline std::string FormatComposite(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    return FormatComposite(FormatProvider::Current(), pattern, arguments);
}

}  // namespace Vestrel::Core
