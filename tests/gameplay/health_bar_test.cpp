// The health bar's fill and the hit flicker's colour tween.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "gameplay/units/damage_feedback.h"
#include "gameplay/units/health_bar.h"

namespace Vestrel::Game {
namespace {

using Engine::Color;
using Engine::World;

class HealthBarTest : public ::testing::Test {
protected:
    // The image reference has to be set before a test calls Init, because Init already writes the
    // fill.
    void SetUp() override {
        auto& object = world.CreateObject("bar");
        image = &object.AddComponent<Engine::Image>();
        bar = &object.AddComponent<HealthBar>();
        bar->_sliders = Engine::Ref<Engine::Image>(image);
    }
    World world;
    Engine::Image* image = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, FillIsHealthOverMaximumWithinTheImagesRange) {
    bar->Init(80);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    struct Case {
        float health, fill;
    };
    // Fill is health / 80 held to 0..1: 20 gives 0.25, 96 would give 1.2 and is cut to 1, and -10
    // is raised to 0.
    for (Case c : {Case{80, 1}, Case{0, 0}, Case{20, 0.25f}, Case{96, 1}, Case{-10, 0}}) {
        bar->ChangeSlider(c.health);
        EXPECT_EQ(image->FillAmount(), c.fill) << c.health;
    }
}

TEST_F(HealthBarTest, AZeroMaximumGivesNoNaNFill) {
    bar->Init(0);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    // A plain division by the zero maximum would give NaN for 0 and infinity for 5. The bar must
    // show empty for zero or negative health and full for positive health.
    for (float health : {0.0f, -1.0f, 5.0f}) {
        bar->ChangeSlider(health);
        EXPECT_FALSE(std::isnan(image->FillAmount()));
        EXPECT_EQ(image->FillAmount(), health > 0 ? 1.0f : 0.0f) << health;
    }
}

class DamageFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        unit = &world.CreateObject("unit");
        renderer = &unit->AddComponent<Engine::MeshRenderer>();
        feedback = &unit->AddComponent<DamageFeedback>();
        feedback->mr = Engine::Ref<Engine::MeshRenderer>(renderer);
        feedback->flickerColor = Color::Red();
        feedback->initialColor = Color::White();
        feedback->flickerDuration = 0.05f;
        feedback->flickerTimes = 3;
    }
    Color Current() { return renderer->GetMaterial().GetColor(feedback->parameterName); }
    // A step is 0.005 s, so ten frames cover one 0.05 s leg of the flicker.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(0.005f);
    }
    World world;
    Engine::GameObject* unit = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    DamageFeedback* feedback = nullptr;
};

// Each flicker goes to the hit colour and back, so three make six legs, or 60 frames. The test
// uses 10 + 10 + 39 frames, finds the tween still alive, and sees it end on the 60th.
TEST_F(DamageFeedbackTest, ThreeFlickersAreSixLegsEndingAtTheInitialColour) {
    feedback->PlayDamage();
    EXPECT_EQ(Current(), Color::White());
    Frames(10);  // the end of the first leg: at the hit colour
    EXPECT_EQ(Current(), Color::Red());
    Frames(10);
    EXPECT_EQ(Current(), Color::White());
    Frames(39);
    EXPECT_EQ(world.Tweens().ActiveCount(), 1u) << "six legs of 0.05 s last 0.3 s";
    Frames(1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(Current(), Color::White());
}

TEST_F(DamageFeedbackTest, OverlappingHitsEndAtTheInitialColour) {
    feedback->PlayDamage();
    Frames(5);
    // The second hit comes 0.025 s into the first leg, when the material is between white and red.
    // It adds a tween beside the first one and must still end at white, not at the colour it
    // started from. It ends 65 frames after the first hit, within the 75 that are run.
    feedback->PlayDamage();
    EXPECT_EQ(world.Tweens().ActiveCount(), 2u);
    Frames(70);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(Current(), Color::White());
}

TEST_F(DamageFeedbackTest, AFlickerThatOutlivesItsUnitIsDroppedWithoutItsCompletion) {
    Engine::LogCapture log(world.Log());
    feedback->PlayDamage();
    Frames(3);
    world.Destroy(*unit);
    // These 80 frames last 0.4 s, longer than the 0.3 s flicker, so a completion still pending for
    // the destroyed unit would have come due. The empty log shows that dropping the tween is
    // silent.
    Frames(80);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DamageFeedbackTest, AHugeFlickerCountDoesNotOverflow) {
    // Two legs per flicker would take the largest 32-bit count past its range, where a wrapped
    // product could end the tween at once. It must still be running after 0.5 s.
    feedback->flickerTimes = std::numeric_limits<std::int32_t>::max();
    feedback->PlayDamage();
    Frames(100);
    EXPECT_EQ(world.Tweens().ActiveCount(), 1u);
}

}  // namespace
}  // namespace Vestrel::Game
