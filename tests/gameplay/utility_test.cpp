// The game's utility library.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "core/format_provider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "gameplay/utility/animation_state.h"
#include "gameplay/utility/canvas_group_extensions.h"
#include "gameplay/utility/capped_turn.h"
#include "gameplay/utility/fps.h"
#include "gameplay/utility/image_extensions.h"
#include "gameplay/utility/list_extensions.h"
#include "gameplay/utility/look_at.h"
#include "gameplay/utility/material_property.h"
#include "gameplay/utility/test_mover.h"
#include "gameplay/utility/timer.h"
#include "gameplay/utility/transform_extensions.h"
#include "gameplay/utility/value_formatter.h"
#include "gameplay/utility/vector3_extensions.h"
#include "gameplay/utility/yielder.h"

namespace Vestrel::Game {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// A suffix starts exactly at 1000 and at 1000000, and small or negative values stay plain. 999999
// must read 999.999K: rounding it up to 1M would move it into the next band.
TEST(ValueFormatterTest, ThresholdsAndSuffixes) {
    // Keeps one provider current for the whole test, because the decimal point in texts such as
    // 1.5K depends on the provider.
    Core::CurrentFormatProviderScope invariant(Core::FormatProvider::Invariant());
    struct Case {
        std::int32_t value;
        const char* text;
    };
    for (Case c : {Case{999, "999"}, Case{0, "0"}, Case{-5, "-5"}, Case{1000, "1K"}, Case{1500, "1.5K"},
                   Case{999999, "999.999K"}, Case{1000000, "1M"}, Case{2500000, "2.5M"}}) {
        EXPECT_EQ(ValueFormatter::Format(c.value), c.text) << c.value;
    }
    // The smallest int has no positive counterpart in 32 bits, so taking its absolute value would
    // overflow. The test asks only that some text comes back.
    EXPECT_FALSE(ValueFormatter::Format(std::numeric_limits<std::int32_t>::min()).empty());
}

TEST(TimerTest, AZeroTimerCompletesOnItsFirstTickOnce) {
    Timer timer;
    int completions = 0;
    timer.Completed += Action([&] { ++completions; });
    timer.Start(0);
    // Even a zero duration leaves the timer running after Start; completion is reported from Tick,
    // so a handler never runs inside Start here.
    EXPECT_TRUE(timer.IsStarted());
    timer.Tick(0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.IsStarted());
    // A tick after completion must not raise the event a second time.
    timer.Tick(1);
    EXPECT_EQ(completions, 1);
    // The same timer can be started again, and its subscriber stays attached. Two ticks of 0.25
    // reach 0.5 and move the count from 1 to 2; these fractions are exact in binary, so the float
    // comparison needs no tolerance.
    timer.Start(0.5f);
    timer.Tick(0.25f);
    EXPECT_EQ(timer.ElapsedTime(), 0.25f);
    timer.Tick(0.25f);
    EXPECT_EQ(completions, 2);
}

TEST(Vector3ExtensionsTest, AngleOfADirection) {
    struct Case {
        Vector3 direction;
        float degrees;
    };
    // Angles run counter-clockwise from +x in the xy plane: z is ignored, and a zero vector gives
    // 0. The last case lies a hair below +x. Its angle is about -6e-8 degrees, and adding 360 to
    // that rounds to exactly 360 in a float, so the result has to wrap to 0.
    for (Case c : {Case{{0, 1, 0}, 90}, Case{{-1, 0, 0}, 180}, Case{{0, -1, 0}, 270}, Case{{0, 0, 0}, 0},
                   Case{{1, 0, 7}, 0}, Case{{1, -1e-9f, 0}, 0}}) {
        float angle = Vector3Extensions::GetAngleFloat(c.direction);
        EXPECT_NEAR(angle, c.degrees, 1e-4);
        // The range is half open, so 360 itself must not appear.
        EXPECT_LT(angle, 360.0f);
    }
}

TEST(Vector3ExtensionsTest, RandomPointsKeepClearOfOthersAndGiveUpInTime) {
    Engine::Random random(7);
    Vector3 centre{10, 3, -4};
    for (int i = 0; i < 50; ++i) {
        // The offset is drawn in x and z only, so the height of the centre is kept. The bound is
        // checked per axis, which allows corners of the square farther away than 2.
        Vector3 p = Vector3Extensions::GetRandomOffset(random, centre, 2);
        EXPECT_EQ(p.y, 3.0f);
        EXPECT_LE(std::fabs(p.x - centre.x), 2.0f);
        EXPECT_LE(std::fabs(p.z - centre.z), 2.0f);
    }
    std::vector<Vector3> others{{10, 3, -4}};
    for (int i = 0; i < 20; ++i) {
        // The 5 is the half side of the search square and the 1 is the clearance. The only other
        // point sits on the centre itself, so draws close to the middle have to be rejected.
        Vector3 p = Vector3Extensions::GetPointOutsideOtherRadiuses(random, centre, others, 5, 1);
        EXPECT_GT(Vector3::Distance(p, others[0]), 1.0f);
    }
    // No free room at all: the call still returns, with a point inside the search square.
    Vector3 p = Vector3Extensions::GetPointOutsideOtherRadiuses(random, centre, others, 1, 100);
    // A clearance of 100 cannot be met here, as the farthest corner of the square is only about
    // 1.41 from the centre.
    EXPECT_LE(std::fabs(p.x - centre.x), 1.0f);
    EXPECT_EQ(Vector3Extensions::RemoveY({1, 2, 3}), Vector3(1, 0, 3));
}

TEST(ListExtensionsTest, ShuffleKeepsTheElements) {
    Engine::Random random(3);
    // Lists of no or one element have nothing to swap and must come back unchanged.
    std::vector<int> empty;
    ListExtensions::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{42};
    ListExtensions::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
    std::vector<int> many(20);
    std::iota(many.begin(), many.end(), 0);
    std::vector<int> shuffled = many;
    ListExtensions::Shuffle(shuffled, random);
    // A shuffle may legally return the original order, so this check relies on the fixed seed to
    // give the same outcome on each run.
    EXPECT_NE(shuffled, many);
    // Sorting undoes the shuffle. Equality with the ascending original then shows that no element
    // was lost or duplicated.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST(CappedTurnTest, TurnsByAtMostTheStep) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, CappedTurn(from, to, 10)), 10.0, 1e-3);
    // The gap is 90 degrees and the step 100, so the turn ends on the target itself instead of
    // overshooting.
    EXPECT_EQ(CappedTurn(from, to, 100), to);
    // The gap of 0.01 degrees is ten times the step, yet the result is the target: the dot product
    // is 1 minus about 4e-9, above the snapping limit.
    Quaternion close = Quaternion::Euler(0, 0.01f, 0);
    EXPECT_EQ(CappedTurn(from, close, 0.001f), close) << "a dot above 0.999999 snaps";
    // A negative step must not turn away from the target; the start is returned.
    EXPECT_EQ(CappedTurn(from, to, -5), from);
}

TEST(TransformExtensionsTest, LookAtXZStaysOnTheGround) {
    Engine::World world;
    Engine::Transform& t = world.CreateObject("t").GetTransform();
    // The target is far above the object, but its height is dropped: pitch stays 0, and equal x
    // and z give a yaw of 45.
    TransformExtensions::LookAtXZ(t, {5, 100, 5});
    EXPECT_NEAR(t.EulerAngles().x, 0.0, 1e-3);
    EXPECT_NEAR(t.EulerAngles().y, 45.0, 1e-3);
    // The next turn has to start from yaw 0. From the 45 left by the first call, a step of 30
    // would end at 75.
    t.SetRotation(Quaternion::Identity());
    TransformExtensions::LookAtXZ(t, {10, 0, 0}, 30);
    EXPECT_NEAR(t.EulerAngles().y, 30.0, 1e-3);
    // This variant does follow height. A step of 1000 exceeds any possible turn, so one call
    // arrives. Forward is compared because yaw and roll are ambiguous when looking straight up.
    TransformExtensions::LookAtSmooth(t, {0, 10, 0}, 1000);
    EXPECT_NEAR((t.Forward() - Vector3(0, 1, 0)).Magnitude(), 0.0, 1e-4);
}

TEST(YielderTest, CachesOneWaitPerValue) {
    // Addresses are compared, not values, since the point is that the same object is handed out
    // again.
    EXPECT_EQ(&Yielder::WaitForSeconds(0.5f), &Yielder::WaitForSeconds(0.5f));
    EXPECT_NE(&Yielder::WaitForSeconds(0.5f), &Yielder::WaitForSeconds(0.25f));
    EXPECT_EQ(Yielder::WaitForSeconds(0.25f).Seconds(), 0.25f);
    // NaN is unequal to itself, so a cache lookup by plain equality would miss every time and add
    // another entry per call.
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(&Yielder::WaitForSeconds(nan), &Yielder::WaitForSeconds(nan));
    EXPECT_EQ(&Yielder::EndOfFrame(), &Yielder::EndOfFrame());
}

TEST(YielderTest, CachedWaitsWorkInRoutines) {
    Engine::World world;
    struct Host : Engine::Component {};
    Host& host = world.CreateObject("host").AddComponent<Host>();
    bool done = false;
    // The flag is a parameter and not a capture. Captures live in the lambda object, not in the
    // coroutine frame, so a routine that relied on them would need the lambda to outlive it.
    auto routine = [](bool& flag) -> Engine::Routine {
        co_await Yielder::WaitForSeconds(0.01f);
        flag = true;
    };
    host.StartRoutine(routine(done));
    // The first step covers half of the 0.01 second wait; the second completes it and resumes the
    // routine within that same step.
    world.Step(0.005f);
    EXPECT_FALSE(done);
    world.Step(0.005f);
    EXPECT_TRUE(done);
}

TEST(ComponentUtilityTest, FpsRaisesLowSettingsTo60) {
    struct Case {
        int setting, result;
    };
    for (Case c : {Case{30, 60}, Case{59, 60}, Case{60, 60}, Case{120, 120}}) {
        // A new world per case keeps a frame rate set by one case from satisfying the next.
        Engine::World world;
        world.CreateObject("fps").AddComponent<FPS>()._targetFPS = c.setting;
        world.Step(0.02f);
        EXPECT_EQ(world.Time().TargetFrameRate(), c.result);
    }
}

TEST(ComponentUtilityTest, TestMoverFollowsTheInputAxesAlongItsOwnAxes) {
    Engine::World world;
    auto& mover = world.CreateObject("mover").AddComponent<TestMover>();
    mover.speed = 2;
    mover.GetTransform().SetEulerAngles({0, 90, 0});
    world.Input().SetAxis("Vertical", 1);
    // Speed 2 times 0.5 seconds times an axis value of 1 moves the object by one unit.
    world.Step(0.5f);
    EXPECT_NEAR(mover.GetTransform().Position().x, 1.0, 1e-5) << "forward is +x after a quarter turn";
}

TEST(ComponentUtilityTest, LookAtFacesTheMainCamera) {
    Engine::World world;
    auto& camera = world.CreateObject("camera");
    camera.SetTag(Engine::Camera::MainCameraTag);
    camera.AddComponent<Engine::Camera>();
    // The billboard stays at the origin, so the direction from it to the camera is (0, 0, -1), the
    // forward checked at the end.
    camera.GetTransform().SetPosition({0, 0, -10});
    auto& billboard = world.CreateObject("billboard");
    auto& canvas = billboard.AddComponent<Engine::Canvas>();
    auto& lookAt = billboard.AddComponent<LookAt>();
    // Only the flag is set; the step has to find the tagged camera, fill in tracingObject and give
    // the canvas its camera.
    lookAt.traceMainCamera = true;
    world.Step(0.02f);
    EXPECT_EQ(lookAt.tracingObject.Get(), &camera.GetTransform());
    EXPECT_NE(canvas.WorldCamera().Get(), nullptr);
    EXPECT_NEAR((billboard.GetTransform().Forward() - Vector3(0, 0, -1)).Magnitude(), 0.0, 1e-5);
}

TEST(ComponentUtilityTest, PanelsImagesAndPropertyBlocks) {
    Engine::World world;
    auto& object = world.CreateObject("panel");
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    CanvasGroupExtensions::Hide(group);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    CanvasGroupExtensions::Show(group);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.Interactable() && group.BlocksRaycasts());

    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor({0.1f, 0.2f, 0.3f, 1});
    // Only alpha may change; the three colour channels must survive.
    ImageExtentions::SetTransparency(image, 0.4f);
    EXPECT_EQ(image.GetColor(), Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));

    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    MaterialProperty::SetProperty(renderer, "_BaseColor", Engine::Color::Blue(), 1);
    // The colour is read back through a separate block with the same index 1 that it was written
    // with.
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, 1);
    EXPECT_EQ(block.GetColor("_BaseColor"), Engine::Color::Blue());
}

TEST(ComponentUtilityTest, AnimationStateHidesTheBarAndGrowsTheRadius) {
    Engine::World world;
    auto& state = world.CreateObject("unit").AddComponent<AnimationState>();
    auto& radius = world.CreateObject("radius");
    // Starting from zero scale makes the final scale of one proof of growth.
    radius.GetTransform().SetLocalScale(Vector3::Zero());
    auto& bar = world.CreateObject("bar");
    state._radius = Engine::Ref<Engine::Transform>(radius.GetTransform());
    state._healthBar = Engine::Ref<Engine::GameObject>(bar);
    state.Activate();
    EXPECT_FALSE(bar.ActiveSelf());
    // A hundred steps of 0.005 give the growth half a second of world time. The bar was already
    // hidden by Activate, before the first step.
    for (int i = 0; i < 100; ++i) world.Step(0.005f);
    EXPECT_EQ(radius.GetTransform().LocalScale(), Vector3::One());
}

}  // namespace
}  // namespace Vestrel::Game
