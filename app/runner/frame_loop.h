// The runner's frame loop: fixed frames of 1 / target frame rate seconds,
// stepped until the run's check says stop, the limit on simulated time is
// reached (frames times the frame length, unscaled, so a run frozen at time
// scale 0 still ends), or a stop signal arrived. Every stop falls on a frame
// boundary.
#pragma once

#include <cstdint>
#include <functional>

#include "app/runner/stop_signals.h"
#include "engine/world/world.h"

namespace Vestrel::Runner {

// The frame rate the scene asks for through its FPS component, 60 without one.
std::int32_t SceneFrameRate(const Engine::World& world);

enum class FrameVerdict { Continue, GoalReached, Failed };
enum class StopReason { GoalReached, LimitReached, Signalled, Failed };

// The reason as the summary's "stopped by" names it: "levels reached", "time
// limit", "signal" or "error".
const char* StoppedByText(StopReason reason);

class FrameLoop {
public:
    // Called after every frame.
    using Check = std::function<FrameVerdict()>;

    FrameLoop(Engine::World& world, std::int32_t framesPerSecond, std::int64_t limitTicks, const StopSignals& signals);

    StopReason Run(const Check& afterFrame);

    std::int64_t Frames() const { return _frames; }
    std::int64_t FrameTicks() const { return _frameTicks; }
    // Frames times the frame length.
    std::int64_t ElapsedTicks() const { return _frames * _frameTicks; }

private:
    Engine::World& _world;
    float _frameSeconds;
    std::int64_t _frameTicks;
    std::int64_t _limitTicks;
    const StopSignals& _signals;
    std::int64_t _frames = 0;
};

}  // namespace Vestrel::Runner
