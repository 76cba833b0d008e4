// Step routines and tweens against the frame clock: exact landing frames at a
// 5 ms frame, the time-scale freeze, and ending with their objects.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

// Steps a world by hand, one short frame at a time, and looks at what has run after each step. The
// fixture supplies the world, hosts to start routines on and a loop that counts frames until a
// condition holds. The shared coroutines report through references to the test's locals:
// WaitThenMark sets a flag after its wait, and HoldAndMark also keeps a counted local alive across
// it. A test can thus tell a routine that was resumed from one that was ended while suspended.
constexpr float Frame = 0.005f;

// A component whose routines the tests write inline.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Host& MakeHost(const char* name = "host") { return world.CreateObject(name).AddComponent<Host>(); }
    // Steps frames until done() is true; returns the count, or -1 after `limit`.
    template <class Done>
    int FramesUntil(Done done, int limit = 1000) {
        // The condition is checked after each step, so the smallest result is 1. The default limit
        // covers 5 s, well over the longest wait of 200 frames, and a wait that never ends gives
        // -1 instead of hanging the test.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step(Frame);
            if (done()) return frame;
        }
        return -1;
    }
    World world;
};

struct WaitCase {
    float seconds;
    int frames;
};

// RoutineTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SecondWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// `done` is written from a later frame, so the caller's variable must outlive the routine.
Routine WaitThenMark(float seconds, bool& done) {
    co_await WaitForSeconds(seconds);
    done = true;
}

TEST_P(SecondWaitTest, LandsOnTheExactFrame) {
    WaitCase c = GetParam();
    bool done = false;
    MakeHost().StartRoutine(WaitThenMark(c.seconds, done));
    EXPECT_EQ(FramesUntil([&] { return done; }), c.frames);
}

TEST_P(SecondWaitTest, TweenOfTheSameLengthCompletesOnTheSameFrame) {
    WaitCase c = GetParam();
    Host& host = MakeHost();
    bool completed = false;
    world.Tweens().Move(host.GetTransform(), {1, 0, 0}, c.seconds).OnComplete([&] { completed = true; });
    EXPECT_EQ(FramesUntil([&] { return completed; }), c.frames);
    EXPECT_EQ(host.GetTransform().Position(), Vector3(1, 0, 0));
}

// Each count is the length divided by the 0.005 s frame, such as 0.08 / 0.005 = 16. Neither number
// is exact in binary floating point, so a plain running sum could land a frame off.
INSTANTIATE_TEST_SUITE_P(FiveMillisecondFrames, SecondWaitTest,
                         ::testing::Values(WaitCase{0.025f, 5}, WaitCase{0.08f, 16}, WaitCase{0.5f, 100},
                                           WaitCase{1.0f, 200}));

TEST_F(RoutineTest, WaitStartedInsideAFrameCountsFromThatFrame) {
    struct Starter : Component {
        bool done = false;
        void Update() override {
            // Five frames of waiting from frame 3 end on frame 8; counting the starting frame as
            // well would give 7.
            if (GetWorld().Time().FrameCount() == 3) StartRoutine(WaitThenMark(0.025f, done));
        }
    };
    auto& starter = world.CreateObject("starter").AddComponent<Starter>();
    EXPECT_EQ(FramesUntil([&] { return starter.done; }), 8);
}

TEST_F(RoutineTest, StartRunsTheFirstStepAtOnce) {
    int steps = 0;
    auto routine = [](int& count) -> Routine {
        ++count;
        // The code before this wait runs inside StartRoutine, so the count is 1 before any frame.
        // The next step runs the rest, and the finished routine leaves the scheduler.
        co_await NextFrame();
        ++count;
    };
    RoutineHandle handle = MakeHost().StartRoutine(routine(steps));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(world.Routines().IsRunning(handle));
    world.Step(Frame);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesSecondsTweensAndPhysicsButNotFramesOrConditions) {
    struct Counter : Component {
        int updates = 0;
        int fixedUpdates = 0;
        void Update() override { ++updates; }
        void FixedUpdate() override { ++fixedUpdates; }
    };
    auto& counter = world.CreateObject("counter").AddComponent<Counter>();
    bool secondsDone = false;
    bool conditionDone = false;
    bool flag = false;
    counter.StartRoutine(WaitThenMark(0.01f, secondsDone));
    auto waitFlag = [](bool& source, bool& done) -> Routine {
        co_await WaitUntil([&source] { return source; });
        done = true;
    };
    counter.StartRoutine(waitFlag(flag, conditionDone));
    bool tweenDone = false;
    world.Tweens().Scale(counter.GetTransform(), 2, 0.01f).OnComplete([&] { tweenDone = true; });

    // Set before the first step, so neither the 0.01 s wait nor the tween has made any progress.
    // The 100 frames that follow would be 0.5 s at normal speed, fifty times what they need.
    world.Time().SetTimeScale(0);
    for (int i = 0; i < 100; ++i) world.Step(Frame);
    EXPECT_EQ(counter.updates, 100);
    EXPECT_EQ(counter.fixedUpdates, 0);
    EXPECT_FALSE(secondsDone);
    EXPECT_FALSE(tweenDone);
    EXPECT_EQ(counter.GetTransform().LocalScale(), Vector3::One());
    flag = true;
    world.Step(Frame);
    EXPECT_TRUE(conditionDone) << "condition waits go on at time scale 0";

    world.Time().SetTimeScale(1);
    // Four frames add 0.02 s, enough for one fixed step and for both 0.01 s lengths. Had the
    // frozen frames been saved up, more than one fixed step would run here.
    for (int i = 0; i < 4; ++i) world.Step(Frame);
    EXPECT_EQ(counter.fixedUpdates, 1);
    EXPECT_TRUE(secondsDone);
    EXPECT_TRUE(tweenDone);
}

// Counts how many of its kind are alive, to show a routine's locals are released.
struct Sentinel {
    explicit Sentinel(int& alive) : count(alive) { ++count; }
    ~Sentinel() { --count; }
    int& count;
};

Routine HoldAndMark(int& alive, bool& resumed) {
    // Created before the wait, so it lives in the suspended coroutine's frame. Destroying that
    // frame runs its destructor without running the line after the wait.
    Sentinel sentinel(alive);
    co_await WaitForSeconds(0.01f);
    resumed = true;
}

TEST_F(RoutineTest, DeactivationEndsRoutinesWithoutResumingThem) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.GetTransform());
    Host& host = child.AddComponent<Host>();
    int alive = 0;
    bool resumed = false;
    host.StartRoutine(HoldAndMark(alive, resumed));
    EXPECT_EQ(alive, 1);
    // Deactivates the parent, not the host's own object: routines also end when an ancestor goes
    // inactive, and at once, as no frame is stepped before the check.
    parent.SetActive(false);
    EXPECT_EQ(alive, 0);
    // Reactivating must not bring the routine back; the ten frames that follow cover 0.05 s, well
    // past its 0.01 s wait.
    parent.SetActive(true);
    for (int i = 0; i < 10; ++i) world.Step(Frame);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyEndsRoutinesWithoutResumingThem) {
    Host& host = MakeHost();
    int alive = 0;
    bool resumed = false;
    host.StartRoutine(HoldAndMark(alive, resumed));
    world.Destroy(host.GetGameObject());
    // From here `host` refers to a destroyed component, so the rest of the test reads only its own
    // locals.
    world.Step(Frame);
    EXPECT_EQ(alive, 0);
    for (int i = 0; i < 10; ++i) world.Step(Frame);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectIsSafe) {
    Host& host = MakeHost();
    int afterDeactivate = 0;
    int alive = 0;
    auto routine = [](Host& self, int& after, int& sentinels) -> Routine {
        Sentinel sentinel(sentinels);
        co_await NextFrame();
        self.GetGameObject().SetActive(false);
        ++after;  // the step runs on to its next wait
        co_await NextFrame();
        ++after;
    };
    host.StartRoutine(routine(host, afterDeactivate, alive));
    world.Step(Frame);
    EXPECT_FALSE(host.GetGameObject().ActiveSelf());
    EXPECT_EQ(afterDeactivate, 1);
    // The frame cannot be freed while its step is running, but it is released by the end of the
    // same world step, once the routine has reached its next wait.
    EXPECT_EQ(alive, 0);
    world.Step(Frame);
    EXPECT_EQ(afterDeactivate, 1);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectRunsNothing) {
    Host& host = MakeHost();
    host.GetGameObject().SetActive(false);
    bool done = false;
    LogCapture log(world.Log());
    // The refusal shows as an empty handle and one log line, not as an exception.
    RoutineHandle handle = host.StartRoutine(WaitThenMark(0, done));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    Host& host = MakeHost();
    Host& other = MakeHost("other");
    bool a = false, b = false, c = false;
    RoutineHandle first = host.StartRoutine(WaitThenMark(0.01f, a));
    host.StartRoutine(WaitThenMark(0.01f, b));
    other.StartRoutine(WaitThenMark(0.01f, c));
    host.StopRoutine(first);
    host.StopRoutine(first);  // stale handles do nothing
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    bool d = false;
    host.StartRoutine(WaitThenMark(0.01f, d));
    // The two frames before have let the other 0.01 s waits finish, so `d` is the only routine
    // left for this call to stop.
    host.StopAllRoutines();
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_FALSE(d);
    EXPECT_TRUE(c);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartAnother) {
    Host& host = MakeHost();
    bool next = false;
    int loops = 0;
    auto looping = [](Host& self, int& count, bool& done) -> Routine {
        while (true) {
            co_await NextFrame();
            if (++count == 3) {
                self.StartRoutine(WaitThenMark(0, done));
                // The loop has no exit of its own. After this call it runs on to the wait at its
                // top and is not resumed, so the count stays at 3 over the remaining three frames.
                self.StopAllRoutines();
            }
        }
    };
    host.StartRoutine(looping(host, loops, next));
    for (int i = 0; i < 6; ++i) world.Step(Frame);
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(next) << "stop-all in the same step ends the routine just started too";
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    Host& host = MakeHost();
    LogCapture log(world.Log());
    auto failing = []() -> Routine {
        // The first step runs inside StartRoutine, so this wait moves the throw into a world step.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    host.StartRoutine(failing());
    world.Step(Frame);
    EXPECT_TRUE(log.Contains("Exception in a step routine: broken step"));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameWaits) {
    Host& host = MakeHost();
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back("Update"); }
    };
    auto fixed = [](std::vector<std::string>& out) -> Routine {
        co_await WaitForFixedUpdate();
        out.push_back("AfterFixedStep");
    };
    auto end = [](std::vector<std::string>& out) -> Routine {
        co_await WaitForEndOfFrame();
        out.push_back("EndOfFrame");
    };
    // Must be set before the first step, as Update writes through the pointer.
    host.GetGameObject().AddComponent<Late>().order = &order;
    host.StartRoutine(fixed(order));
    host.StartRoutine(end(order));
    // One frame of 0.02 s instead of the usual 0.005 s, so that a fixed step falls within this
    // single frame. Both routines already reached their waits when started, so the list shows just
    // the order of the stages.
    world.Step(0.02f);
    EXPECT_THAT(order, ::testing::ElementsAre("AfterFixedStep", "Update", "EndOfFrame"));
}

}  // namespace
}  // namespace Vestrel::Engine
