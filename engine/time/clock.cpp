/*
 * Turns float seconds into whole microsecond ticks and advances two running times from them, one
 * scaled and capped, one not. The setters validate and store the step, cap and scale that the next
 * BeginFrame reads.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "core/saturating_int.h"

namespace Vestrel::Engine {

std::int64_t Clock::ToTicks(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    double ticks = static_cast<double>(seconds) * TicksPerSecond;
    // Beyond some 290 000 years the count would overflow; hold it there.
    if (ticks >= 9.0e18) return static_cast<std::int64_t>(9.0e18);
    // Rounding matters: 0.02f is slightly below 0.02, so truncation would give 19999 ticks instead
    // of 20000.
    return std::llround(ticks);
}

std::int64_t Clock::StepTicks(float seconds, const char* what) {
    std::int64_t ticks = ToTicks(seconds);
    // NaN is rejected here too, since ToTicks turns it into 0 ticks.
    if (!(ticks >= 1 && seconds <= LongestStepTime)) {
        throw Core::ArgumentException(std::string(what) + " must be a number of seconds from 0.000001 to 10.");
    }
    return ticks;
}

void Clock::SetFixedDeltaTime(float seconds) { _fixedDeltaTicks = StepTicks(seconds, "The fixed step"); }

void Clock::SetMaximumDeltaTime(float seconds) { _maximumDeltaTicks = StepTicks(seconds, "The maximum frame time"); }

void Clock::SetTimeScale(float scale) {
    if (!(scale >= 0.0f && scale <= MaximumTimeScale)) {
        throw Core::ArgumentException("The time scale must be a number from 0 to 100.");
    }
    _timeScale = scale;
}

std::int64_t Clock::BeginFrame(float deltaSeconds) {
    // The negated comparison also catches NaN; throwing before any member changes leaves the clock
    // as it was.
    if (!(deltaSeconds >= 0.0f) || std::isinf(deltaSeconds)) {
        throw Core::ArgumentException("A frame must last a finite number of seconds, at least 0.");
    }
    ++_frameCount;
    _unscaledDeltaTicks = ToTicks(deltaSeconds);
    if (_timeScale == 1.0f) {
        _deltaTicks = std::min(_unscaledDeltaTicks, _maximumDeltaTicks);
    } else {
        // In double, capped before it becomes an integer again.
        double scaled = static_cast<double>(_unscaledDeltaTicks) * static_cast<double>(_timeScale);
        // With a cap of 500000 ticks, a 0.3 s frame at scale 2 gives 600000 and is held to 500000.
        _deltaTicks = scaled >= static_cast<double>(_maximumDeltaTicks) ? _maximumDeltaTicks : std::llround(scaled);
    }
    // Unscaled time takes the whole frame, beyond the cap too.
    _unscaledTimeTicks = Core::SaturatingAdd(_unscaledTimeTicks, _unscaledDeltaTicks);
    _timeTicks = Core::SaturatingAdd(_timeTicks, _deltaTicks);
    return _deltaTicks;
}

}  // namespace Vestrel::Engine
