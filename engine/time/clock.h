// The world's frame clock, kept in integer ticks (microseconds) so that waits
// such as 0.025 s or 0.08 s land on exact frames.
//
// Each World::Step(dt) adds dt, rounded to whole ticks, to the unscaled time
// and dt times the time scale to the scaled time. Scaled time feeds physics
// steps, second-waits, tweens and particle effects; a time scale of 0 freezes
// them while frame hooks and condition waits go on.
//
// One frame adds at most MaximumDeltaTime of scaled time (0.5 s unless set),
// so a long stall costs a bounded number of physics steps; the time scale is
// at most 100. The cap and the fixed step each run from one tick to
// LongestStepTime (10 s), and a frame carries over less than one fixed step,
// so a frame runs fewer than (cap + previous fixed step) / fixed step physics
// steps: 25 with the defaults, 500 with the largest cap, never more than 2e7.
// Together they keep every tick count far from overflow.
#pragma once

#include <cstdint>

namespace Vestrel::Engine {

class Clock {
public:
    static constexpr std::int64_t TicksPerSecond = 1'000'000;
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float DefaultMaximumDeltaTime = 0.5f;
    static constexpr float MaximumTimeScale = 100.0f;
    // The longest fixed step and the largest cap on a frame's scaled time.
    static constexpr float LongestStepTime = 10.0f;

    // Seconds to ticks, rounded to the nearest tick; negative or NaN gives 0.
    static std::int64_t ToTicks(float seconds);
    static float ToSeconds(std::int64_t ticks) {
        return static_cast<float>(static_cast<double>(ticks) / TicksPerSecond);
    }

    // Scaled seconds of this frame; inside a physics step, the fixed step.
    float DeltaTime() const { return _inFixedStep ? FixedDeltaTime() : ToSeconds(_deltaTicks); }
    float UnscaledDeltaTime() const { return ToSeconds(_unscaledDeltaTicks); }
    float FixedDeltaTime() const { return ToSeconds(_fixedDeltaTicks); }
    std::int64_t FixedDeltaTicks() const { return _fixedDeltaTicks; }
    // Seconds that round to less than one tick, more than LongestStepTime, or
    // NaN throw ArgumentException and leave the fixed step as it was.
    void SetFixedDeltaTime(float seconds);
    // The most scaled time one frame adds.
    float MaximumDeltaTime() const { return ToSeconds(_maximumDeltaTicks); }
    // Seconds that round to less than one tick, more than LongestStepTime, or
    // NaN throw ArgumentException and leave the cap as it was.
    void SetMaximumDeltaTime(float seconds);

    // Scaled time since the world started; a scene load does not reset it.
    float Time() const { return ToSeconds(_timeTicks); }
    std::int64_t TimeTicks() const { return _timeTicks; }
    // Scaled time since the current scene was loaded.
    float TimeSinceLevelLoad() const { return ToSeconds(_timeTicks - _levelLoadTicks); }
    std::int64_t TimeSinceLevelLoadTicks() const { return _timeTicks - _levelLoadTicks; }
    // Unscaled time since the world started.
    float UnscaledTime() const { return ToSeconds(_unscaledTimeTicks); }

    float TimeScale() const { return _timeScale; }
    // A scale below 0 or above MaximumTimeScale, or NaN, throws ArgumentException.
    void SetTimeScale(float scale);

    // Frames stepped so far; the frame being stepped during World::Step.
    std::int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // The frame rate the runner should aim for; -1 means the platform default.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

private:
    friend class World;

    // The ticks of a fixed step or cap from one tick to LongestStepTime;
    // anything else throws ArgumentException with the message of `what`.
    static std::int64_t StepTicks(float seconds, const char* what);
    // Starts a frame: advances both times and returns the scaled ticks added.
    std::int64_t BeginFrame(float deltaSeconds);
    void MarkLevelLoad() { _levelLoadTicks = _timeTicks; }

    std::int64_t _timeTicks = 0;
    std::int64_t _unscaledTimeTicks = 0;
    std::int64_t _deltaTicks = 0;
    std::int64_t _unscaledDeltaTicks = 0;
    std::int64_t _levelLoadTicks = 0;
    std::int64_t _fixedDeltaTicks = 20'000;
    std::int64_t _maximumDeltaTicks = ToTicks(DefaultMaximumDeltaTime);
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;
};

}  // namespace Vestrel::Engine
