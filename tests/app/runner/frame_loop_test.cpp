// The frame loop: the frame rate from the scene, fixed frames, the unscaled
// limit, the run's own check, and stop signals taken at a frame boundary.
#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include "app/runner/frame_loop.h"
#include "gameplay/utility/fps.h"

namespace Vestrel::Runner {
namespace {

// Runs a function in every frame's update.
class EveryFrame : public Engine::Component {
public:
    // Set through the reference AddComponent returns, so it can still be empty when a frame runs;
    // calling an empty std::function would throw.
    std::function<void()> action;
    void Update() override {
        if (action) action();
    }
};

TEST(FrameLoopTest, TheFrameRateComesFromTheScenesFpsComponent) {
    struct Case {
        int setting;
        int rate;
    };
    // Of these settings only 120 gets its own rate: 59, 0 and -5 all fall back to 60, so a zero or
    // negative setting never reaches the frame length.
    for (const Case& c : {Case{120, 120}, Case{60, 60}, Case{59, 60}, Case{0, 60}, Case{-5, 60}}) {
        Engine::World world;
        world.CreateObject("FPS").AddComponent<Game::FPS>()._targetFPS = c.setting;
        EXPECT_EQ(SceneFrameRate(world), c.rate) << c.setting;
    }
    Engine::World bare;
    EXPECT_EQ(SceneFrameRate(bare), 60);
}

TEST(FrameLoopTest, FramesAreFixedAndTheLimitIsUnscaledTime) {
    // At scale 0 the scaled clock stays at 0, yet the loop must still end after 50 frames, because
    // its limit counts unscaled time.
    for (const float scale : {1.0f, 0.0f}) {
        Engine::World world;
        world.Time().SetTimeScale(scale);
        StopSignals signals;
        // 1 s at 50 frames a second.
        FrameLoop loop(world, 50, 1'000'000, signals);
        std::int64_t checks = 0;
        EXPECT_EQ(loop.Run([&] {
            ++checks;
            EXPECT_EQ(world.Time().UnscaledDeltaTime(), 0.02f);
            return FrameVerdict::Continue;
        }),
                  StopReason::LimitReached);
        // 1'000'000 ticks / 50 frames = 20'000 ticks, and 50 * 20'000 meets the limit exactly, so
        // no 51st frame runs.
        EXPECT_EQ(loop.FrameTicks(), 20'000);
        EXPECT_EQ(loop.Frames(), 50) << scale;
        EXPECT_EQ(checks, 50);
        EXPECT_EQ(world.Time().FrameCount(), 50);
        EXPECT_EQ(world.Time().TimeTicks(), scale == 0.0f ? 0 : 1'000'000);
    }
}

TEST(FrameLoopTest, ALimitBetweenFramesEndsAfterTheFrameThatCrossesIt) {
    Engine::World world;
    StopSignals signals;
    // 60 frames a second: 16667 ticks a frame.
    FrameLoop loop(world, 60, 100'000, signals);
    EXPECT_EQ(loop.Run([] { return FrameVerdict::Continue; }), StopReason::LimitReached);
    // 1'000'000 / 60 is rounded to 16'667. Five frames reach 83'335, still below 100'000; the
    // sixth ends at 100'002, and the overshoot is kept rather than cut back to the limit.
    EXPECT_EQ(loop.FrameTicks(), 16'667);
    EXPECT_EQ(loop.Frames(), 6);
    EXPECT_EQ(loop.ElapsedTicks(), 100'002);
}

TEST(FrameLoopTest, TheChecksVerdictEndsTheRunAfterItsFrame) {
    for (const auto& [verdict, reason] : {std::pair{FrameVerdict::GoalReached, StopReason::GoalReached},
                                         std::pair{FrameVerdict::Failed, StopReason::Failed}}) {
        Engine::World world;
        StopSignals signals;
        // The limit is 1000 s of game time, far beyond frame 7, so only the verdict can end this
        // run.
        FrameLoop loop(world, 60, 1'000'000'000, signals);
        EXPECT_EQ(loop.Run([&] { return world.Time().FrameCount() == 7 ? verdict : FrameVerdict::Continue; }), reason);
        EXPECT_EQ(loop.Frames(), 7);
    }
}

TEST(FrameLoopTest, AStopSignalEndsTheRunAtTheNextFrameBoundary) {
    for (const int signal : {SIGINT, SIGTERM}) {
        Engine::World world;
        StopSignals signals;
        auto& hook = world.CreateObject("signaller").AddComponent<EveryFrame>();
        int updatesAfterSignal = 0;
        hook.action = [&] {
            // Tested before the raise below, so the signalling frame does not count itself; a
            // count above 0 would mean that another frame had started after the signal.
            if (signals.Received() != 0) ++updatesAfterSignal;
            if (world.Time().FrameCount() == 5) std::raise(signal);
        };
        FrameLoop loop(world, 60, 1'000'000'000, signals);
        bool checkedTheSignalledFrame = false;
        EXPECT_EQ(loop.Run([&] {
            // std::raise returns only after the handler has run, so the check at the end of frame
            // 5 already sees the signal. This proves that the frame is finished, check included,
            // before the loop stops.
            checkedTheSignalledFrame = checkedTheSignalledFrame || signals.Received() != 0;
            return FrameVerdict::Continue;
        }),
                  StopReason::Signalled);
        EXPECT_EQ(signals.Received(), signal);
        EXPECT_EQ(loop.Frames(), 5);
        EXPECT_EQ(updatesAfterSignal, 0);
        EXPECT_TRUE(checkedTheSignalledFrame);
        // The shell convention of 128 plus the signal number: SIGINT is 2, giving 130, and SIGTERM
        // is 15, giving 143.
        EXPECT_EQ(StopSignals::ExitStatus(signal), signal == SIGINT ? 130 : 143);
    }
}

TEST(FrameLoopTest, ANewStopSignalsForgetsAnEarlierSignal) {
    {
        // Must be alive before the raise, since the default action of SIGTERM would end the test
        // process. The block destroys it before the second one is built.
        StopSignals first;
        std::raise(SIGTERM);
        EXPECT_EQ(first.Received(), SIGTERM);
    }
    StopSignals second;
    EXPECT_EQ(second.Received(), 0);
}

}  // namespace
}  // namespace Vestrel::Runner
