// The culture that number text is written in: signs, separators and the
// symbols for NaN and the infinities, and the separator of short dates. One
// invariant culture, and a current culture per thread that starts as the
// invariant one.
#pragma once

#include <string>

namespace Vestrel::Core {

struct FormatProvider {
    std::string NegativeSign = "-";
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";
    std::string PercentSymbol = "%";
    std::string NaNSymbol = "NaN";
    std::string PositiveInfinitySymbol = "Infinity";
    std::string NegativeInfinitySymbol = "-Infinity";
    // Joins day, month and year in short date text ("27/12/26").
    char DateSeparator = '/';

    static const FormatProvider& Invariant();

    // The calling thread's current culture (the invariant one until set).
    static const FormatProvider& Current();
    static void SetCurrent(const FormatProvider& provider);
};

// Makes a culture current on this thread for the lifetime of the scope.
class CurrentFormatProviderScope {
public:
    explicit CurrentFormatProviderScope(const FormatProvider& provider);
    ~CurrentFormatProviderScope();
    CurrentFormatProviderScope(const CurrentFormatProviderScope&) = delete;
    CurrentFormatProviderScope& operator=(const CurrentFormatProviderScope&) = delete;

private:
    FormatProvider previous_;
};

}  // namespace Vestrel::Core
