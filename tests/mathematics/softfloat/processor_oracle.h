// The processor's own single-precision operations under round-toward-zero,
// the oracle the SoftFloat arithmetic is checked against. Files including
// this are built with -frounding-math; every operand goes through a volatile
// so that nothing is folded at compile time under the default rounding.
#pragma once

#include <cfenv>
#include <cstdint>

namespace Vestrel::Mathematics::Testing {

// Switches this thread to round-toward-zero for its lifetime and restores
// the previous mode afterwards.
class RoundTowardZeroScope {
public:
    RoundTowardZeroScope() : _previous(std::fegetround()), _set(std::fesetround(FE_TOWARDZERO) == 0) {}
    ~RoundTowardZeroScope() { std::fesetround(_previous); }
    RoundTowardZeroScope(const RoundTowardZeroScope&) = delete;
    RoundTowardZeroScope& operator=(const RoundTowardZeroScope&) = delete;

    bool Active() const { return _set && std::fegetround() == FE_TOWARDZERO; }

private:
    int _previous;
    bool _set;
};

inline float ProcessorDivide(float a, float b) {
    volatile float x = a;
    volatile float y = b;
    return x / y;
}

inline double ProcessorDivideDouble(double a, double b) {
    volatile double x = a;
    volatile double y = b;
    return x / y;
}

inline float ProcessorNarrow(double value) {
    volatile double x = value;
    return static_cast<float>(x);
}

inline float ProcessorFromInt(std::int32_t value) {
    volatile std::int32_t x = value;
    return static_cast<float>(x);
}

inline std::int32_t ProcessorTruncate(float value) {
    volatile float x = value;
    return static_cast<std::int32_t>(x);
}

}  // namespace Vestrel::Mathematics::Testing
