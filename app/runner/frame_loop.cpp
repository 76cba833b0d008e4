/*
 * Steps the world in equal frames and names what ended the run; the caller's check runs after each
 * step, when the frame count already includes it.
 */
#include "app/runner/frame_loop.h"

#include "gameplay/utility/fps.h"

namespace Vestrel::Runner {

std::int32_t SceneFrameRate(const Engine::World& world) {
    const auto* fps = world.FindAnyObjectByType<Game::FPS>();
    return fps ? fps->EffectiveFrameRate() : 60;
}

const char* StoppedByText(StopReason reason) {
    switch (reason) {
        case StopReason::GoalReached: return "levels reached";
        case StopReason::LimitReached: return "time limit";
        case StopReason::Signalled: return "signal";
        case StopReason::Failed: break;
    }
    return "error";
}

// The ticks are derived once from the float length that Step is given; framesPerSecond must be
// positive, since it divides here.
FrameLoop::FrameLoop(Engine::World& world, std::int32_t framesPerSecond, std::int64_t limitTicks,
                     const StopSignals& signals)
    : _world(world),
      _frameSeconds(1.0f / static_cast<float>(framesPerSecond)),
      _frameTicks(Engine::Clock::ToTicks(_frameSeconds)),
      _limitTicks(limitTicks),
      _signals(signals) {}

StopReason FrameLoop::Run(const Check& afterFrame) {
    for (;;) {
        if (_signals.Received() != 0) return StopReason::Signalled;
        // Tested before a step, so a limit of 0 plays nothing and a run can overshoot by part of a
        // frame: with frames of 10 ticks and a limit of 25 it ends at 30.
        if (ElapsedTicks() >= _limitTicks) return StopReason::LimitReached;
        _world.Step(_frameSeconds);
        ++_frames;
        switch (afterFrame()) {
            case FrameVerdict::Continue: break;
            case FrameVerdict::GoalReached: return StopReason::GoalReached;
            case FrameVerdict::Failed: return StopReason::Failed;
        }
    }
}

}  // namespace Vestrel::Runner
