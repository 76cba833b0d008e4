// Tweens: easing, loops, completion rules and targets that go away.
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

// Starts tweens in a world of its own, steps it in short equal frames and compares transforms or
// materials with values worked out by hand. Tweens advance only inside Step, which Run calls
// repeatedly; CompleteAll and Kill act at once, without a frame. Completion callbacks write to
// locals of the test, and the active count shows that finished, killed or orphaned tweens are
// gone.
class TweenTest : public ::testing::Test {
protected:
    Transform& MakeTarget(const char* name = "target") { return world.CreateObject(name).GetTransform(); }
    // Counts down in whole ticks rather than summing floats, so many short frames add no drift. A
    // remainder shorter than a frame still costs a full one, and zero seconds runs none. A frame
    // must be at least one tick long, or the loop never ends.
    void Run(float seconds, float frame = 0.01f) {
        for (std::int64_t ticks = Clock::ToTicks(seconds); ticks > 0; ticks -= Clock::ToTicks(frame)) world.Step(frame);
    }
    World world;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLinearIsStraight) {
    Transform& eased = MakeTarget("eased");
    Transform& straight = MakeTarget("straight");
    world.Tweens().Move(eased, {10, 0, 0}, 1.0f);
    world.Tweens().Move(straight, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    world.Step(0.01f);  // created before the first frame: advances from frame 1
    Run(0.49f);
    // One frame plus 49 make half of the 1 s. Out-quad gives 1 - (1 - 0.5)^2 = 0.75, so x is 7.5
    // where the linear tween is at 5.
    EXPECT_NEAR(eased.Position().x, 10 * (1 - 0.5 * 0.5), 1e-4);
    EXPECT_NEAR(straight.Position().x, 5.0, 1e-4);
}

TEST_F(TweenTest, YoyoLegsEndWhereTheyShouldAndCompleteOnce) {
    struct Case {
        int loops;
        float endX;
    };
    // A loop counts one leg, out or back: an odd number ends at 4, an even one back at the start,
    // 0.
    for (Case c : {Case{1, 4}, Case{2, 0}, Case{3, 4}, Case{6, 0}}) {
        Transform& target = MakeTarget();
        int completions = 0;
        float xAtCompletion = -1;
        world.Tweens()
            .Move(target, {4, 0, 0}, 0.1f)
            .SetLoops(c.loops, LoopType::Yoyo)
            .OnComplete([&] {
                ++completions;
                xAtCompletion = target.Position().x;
            });
        Run(0.1f * static_cast<float>(c.loops) + 0.05f);
        EXPECT_EQ(completions, 1) << c.loops << " legs";
        EXPECT_FLOAT_EQ(xAtCompletion, c.endX) << "the final value is in place when the completion runs";
        Run(0.3f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, CompleteAllSnapsAndFiresInCreationOrderKillDoesNot) {
    Transform& target = MakeTarget();
    std::vector<std::string> fired;
    world.Tweens().Move(target, {1, 0, 0}, 5).OnComplete([&] { fired.push_back("move"); });
    world.Tweens().Scale(target, 3, 5).OnComplete([&] { fired.push_back("scale"); });
    Tween killed = world.Tweens().Rotate(target, {0, 90, 0}, 5).OnComplete([&] { fired.push_back("rotate"); });
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    // No frame has run, so the end values come from this call alone. The killed rotation is not
    // counted and leaves the target unturned.
    EXPECT_EQ(world.Tweens().CompleteAll(&target), 2);
    EXPECT_THAT(fired, ::testing::ElementsAre("move", "scale"));
    EXPECT_EQ(target.Position(), Vector3(1, 0, 0));
    EXPECT_EQ(target.LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(target.Rotation(), Quaternion::Identity());
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensOfDestroyedTargetsAreDroppedSilently) {
    Transform& target = MakeTarget();
    bool completed = false;
    world.Tweens().Move(target, {1, 0, 0}, 0.05f).OnComplete([&] { completed = true; });
    world.Destroy(target.GetGameObject());
    Run(0.2f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, LocalRotateByMayPassAFullTurnAndRotateTakesTheShorterArc) {
    Transform& spinner = MakeTarget("spinner");
    Transform& turner = MakeTarget("turner");
    turner.SetEulerAngles({0, 10, 0});
    world.Tweens().LocalRotateBy(spinner, {0, 360, 0}, 1).SetEase(Ease::Linear);
    world.Tweens().Rotate(turner, {0, 350, 0}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    // A turn of 360 degrees is the same rotation as none, so a blend between two quaternions would
    // stand still; half way must read 180.
    EXPECT_NEAR(spinner.EulerAngles().y, 180.0, 1e-2);
    // From 10 to 350 the short way is 20 degrees back through 0, so half way is 0 and not 180.
    EXPECT_NEAR(Quaternion::Angle(turner.Rotation(), Quaternion::Identity()), 0.0, 1e-2);
    Run(0.5f);
    EXPECT_NEAR(Quaternion::Angle(spinner.Rotation(), Quaternion::Identity()), 0.0, 1e-2);
    EXPECT_NEAR(turner.EulerAngles().y, 350.0, 1e-2);
}

TEST_F(TweenTest, MaterialColourTweensTheRenderersOwnInstance) {
    auto shared = std::make_shared<Material>("hull");
    shared->SetColor("_Color", Color::White());
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    auto& first = a.AddComponent<MeshRenderer>();
    auto& second = b.AddComponent<MeshRenderer>();
    // Both renderers start with the same material object, so a tween that wrote to it would turn
    // second red too.
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);
    bool done = false;
    world.Tweens().MaterialColor(first, "_Color", Color::Red(), 0.1f).OnComplete([&] { done = true; });
    Run(0.2f);
    EXPECT_TRUE(done);
    EXPECT_EQ(first.GetMaterial().GetColor("_Color"), Color::Red());
    EXPECT_EQ(second.GetMaterial().GetColor("_Color"), Color::White());
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    Transform& target = MakeTarget();
    bool second = false;
    world.Tweens().LocalMoveY(target, -8.2f, 0.05f).OnComplete([&] {
        world.Tweens().LocalMoveY(target, 0, 0.05f).OnComplete([&] { second = true; });
    });
    Run(0.05f);
    EXPECT_FLOAT_EQ(target.LocalPosition().y, -8.2f);
    Run(0.04f);
    // The first tween ends in frame 5. The second needs frames 6 to 10, and would be done in frame
    // 9 if it also advanced in frame 5.
    EXPECT_FALSE(second) << "a tween created during a frame first advances in the next frame";
    Run(0.01f);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(target.LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, ManyLoopsOfALongTweenKeepLooping) {
    Transform& target = MakeTarget();
    Tween tween = world.Tweens().Move(target, {1, 0, 0}, 1e7f).SetLoops(std::numeric_limits<int>::max());
    Run(0.05f);
    EXPECT_TRUE(tween.IsActive()) << "the loops end some 7e8 years from now, not at once";
    // Progress is only 0.05 / 1e7 = 5e-9. Taking that from 1 in float gives 1 again, so out-quad
    // worked out in float would read 0.
    EXPECT_GT(target.Position().x, 0.0f);
}

}  // namespace
}  // namespace Vestrel::Engine
