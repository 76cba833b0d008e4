// The small services: random numbers, multicast callbacks, the log and the clock.
#include <cmath>
#include <limits>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/events/delegate.h"
#include "engine/log/log_sink.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

// Checks the seeded random numbers, the multicast callback and the clock, mostly without a world.
// Generators are compared draw by draw, callbacks by the order in which their handlers ran, and
// the clock by its tick conversion and by what it keeps after refusing a value. The last test
// steps a whole world, because the limit on a frame's time shows in how many fixed updates a
// component receives.
TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextUInt32();
        EXPECT_EQ(x, b.NextUInt32());
        // One different draw is enough to tell the seeds apart. After it the short circuit leaves
        // the third generator where it is.
        differs = differs || x != c.NextUInt32();
    }
    EXPECT_TRUE(differs);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so four values are possible, and 2000
        // draws make it practically certain that each turns up. The float range may return its
        // upper bound.
        int v = a.Range(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2);
        seen.insert(v);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        float u = a.Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, -5), 5);
    // The width of this range is 4294967295, which does not fit in an int; a difference computed
    // in int would overflow.
    int wide = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(DelegateTest, AddRemoveAndRaiseInOrder) {
    std::vector<int> calls;
    Delegate<> one = [&] { calls.push_back(1); };
    Delegate<> two = [&] { calls.push_back(2); };
    Delegate<> all;
    EXPECT_FALSE(all);
    all();  // an empty callback does nothing
    all += one;
    all += two;
    // The same handler may be added twice and then runs twice, each time in its own place.
    all += one;
    all();
    EXPECT_THAT(calls, ::testing::ElementsAre(1, 2, 1));
    // Removing the first occurrence instead would leave the order 2, 1.
    all -= one;  // the last occurrence goes
    calls.clear();
    all();
    EXPECT_THAT(calls, ::testing::ElementsAre(1, 2));
    // Handlers are matched by identity, not by what they do: this one has the same body as the
    // first but was created separately.
    all -= Delegate<>([&] { calls.push_back(1); });  // a different handler: nothing to remove
    EXPECT_EQ(all.Count(), 2u);
    all.Clear();
    EXPECT_TRUE(all.IsEmpty());
}

TEST(DelegateTest, AHandlerThatChangesTheCallbackDoesNotDisturbTheRaise) {
    int count = 0;
    Delegate<int> event;
    event += Delegate<int>([&](int n) {
        count += n;
        // A raise works with the handlers present when it began. The first raise gives 1 + 10 =
        // 11, since the cleared handler still runs and the new one does not. The second reaches
        // just the new one and adds 100.
        event.Clear();
        event += Delegate<int>([&](int m) { count += 100 * m; });
    });
    event += Delegate<int>([&](int n) { count += 10 * n; });
    event(1);
    EXPECT_EQ(count, 11);
    event(1);
    EXPECT_EQ(count, 111);
}

TEST(ClockTest, TicksRoundToTheNearestMicrosecondAndRejectBadValues) {
    EXPECT_EQ(Clock::ToTicks(0.025f), 25000);
    // 0.08f is slightly less than 0.08, about 79999.998 microseconds, so cutting off the fraction
    // would give 79999.
    EXPECT_EQ(Clock::ToTicks(0.08f), 80000);
    EXPECT_EQ(Clock::ToTicks(-1.0f), 0);
    EXPECT_EQ(Clock::ToTicks(std::numeric_limits<float>::quiet_NaN()), 0);
    // Infinity becomes a positive count; casting it straight to an integer would be undefined
    // behaviour.
    EXPECT_GT(Clock::ToTicks(std::numeric_limits<float>::infinity()), 0);
    Clock clock;
    EXPECT_THROW(clock.SetTimeScale(-1), Core::ArgumentException);
    // Comparisons with NaN are false, so a plain test for values below zero would let it through.
    EXPECT_THROW(clock.SetTimeScale(std::numeric_limits<float>::quiet_NaN()), Core::ArgumentException);
    EXPECT_THROW(clock.SetFixedDeltaTime(0), Core::ArgumentException);
}

TEST(ClockTest, TheTimeScaleRunsFromZeroToAHundred) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Clock clock;
    for (float scale : {0.0f, 0.5f, 100.0f}) {
        clock.SetTimeScale(scale);
        EXPECT_EQ(clock.TimeScale(), scale);
    }
    for (float scale : {-0.01f, 100.01f, 1e30f, inf, -inf}) {
        EXPECT_THROW(clock.SetTimeScale(scale), Core::ArgumentException) << scale;
        EXPECT_EQ(clock.TimeScale(), 100.0f);
    }
}

// The cap on a frame's scaled time and the fixed step take from one tick to
// ten seconds; a refused value leaves the setting as it was.
TEST(ClockTest, TheCapAndTheFixedStepRunFromOneTickToTenSeconds) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float justAboveTheLimit = std::nextafter(Clock::LongestStepTime, inf);
    struct Setting {
        const char* name;
        void (Clock::*set)(float);
        float (Clock::*get)() const;
    };
    const Setting settings[] = {{"cap", &Clock::SetMaximumDeltaTime, &Clock::MaximumDeltaTime},
                                {"fixed step", &Clock::SetFixedDeltaTime, &Clock::FixedDeltaTime}};
    for (const Setting& setting : settings) {
        Clock clock;
        for (float seconds : {1e-6f, 0.02f, 0.5f, 9.999999f, Clock::LongestStepTime}) {
            (clock.*setting.set)(seconds);
            EXPECT_EQ((clock.*setting.get)(), Clock::ToSeconds(Clock::ToTicks(seconds))) << setting.name << " " << seconds;
        }
        for (float seconds : {0.0f, -0.0f, 4e-7f, std::numeric_limits<float>::denorm_min(), -1e-6f, -1.0f, -inf,
                              justAboveTheLimit, 11.0f, 3e38f, std::numeric_limits<float>::max(), inf,
                              std::numeric_limits<float>::quiet_NaN()}) {
            EXPECT_THROW((clock.*setting.set)(seconds), Core::ArgumentException) << setting.name << " " << seconds;
            EXPECT_EQ((clock.*setting.get)(), Clock::LongestStepTime) << setting.name << " " << seconds;
        }
    }
}

struct FixedStepCounter : Component {
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

// A frame of a stalled game, at the highest time scale, or of the largest
// float: each adds at most the maximum delta of scaled time, so the physics
// catch-up ends and no tick count overflows.
TEST(ClockTest, OneFrameAddsAtMostTheMaximumDeltaOfScaledTime) {
    World world;
    auto& counter = world.CreateObject("counter").AddComponent<FixedStepCounter>();
    world.Step(1e9f);
    EXPECT_EQ(world.Time().DeltaTime(), 0.5f);
    EXPECT_EQ(world.Time().UnscaledDeltaTime(), 1e9f);
    EXPECT_EQ(counter.fixedSteps, 25);

    world.Time().SetMaximumDeltaTime(0.1f);
    world.Time().SetTimeScale(100);
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.1f);
    EXPECT_EQ(counter.fixedSteps, 30);

    for (int i = 0; i < 3; ++i) world.Step(std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(world.Time().Time(), 0.5f + 0.1f * 4);
    EXPECT_GT(world.Time().UnscaledTime(), 9e12f) << "the unscaled time stops at its largest count";
}

// A cap of the largest float would let a frame of the largest float run
// physics steps for some 290 000 years; it is refused, and the largest cap
// keeps a frame to 500 steps at any time scale.
TEST(ClockTest, AFrameUnderTheLargestCapRunsABoundedNumberOfSteps) {
    World world;
    auto& counter = world.CreateObject("counter").AddComponent<FixedStepCounter>();
    ASSERT_THROW(world.Time().SetMaximumDeltaTime(3e38f), Core::ArgumentException);
    world.Time().SetMaximumDeltaTime(Clock::LongestStepTime);
    world.Step(3e38f);
    EXPECT_EQ(world.Time().DeltaTime(), Clock::LongestStepTime);
    EXPECT_EQ(counter.fixedSteps, 500);
    world.Time().SetTimeScale(Clock::MaximumTimeScale);
    world.Step(std::numeric_limits<float>::max());
    EXPECT_EQ(counter.fixedSteps, 1000);
}

}  // namespace
}  // namespace Vestrel::Engine
