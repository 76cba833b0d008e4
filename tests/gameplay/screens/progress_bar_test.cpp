// The level progress bar: mark layout, a value that never falls, and the
// mark colours below, at and above the value.
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "gameplay/screens/progress_bar.h"

namespace Vestrel::Game {
namespace {

using Engine::Color;
using Engine::Vector3;

class ProgressBarTest : public ::testing::Test {
protected:
    // The barge starts at 0 and the end is at z = 100, so a z of 25 reads as a value of 0.25. Init
    // comes last, once the references, colours and marks are in place.
    void SetUp() override {
        barge = &world.CreateObject("barge").GetTransform();
        end = &world.CreateObject("end").GetTransform();
        end->SetPosition({0, 0, 100});
        Engine::GameObject& ui = world.CreateObject("bar");
        slider = &ui.AddComponent<Engine::Slider>();
        bar = &ui.AddComponent<ProgressBar>();
        bar->_target = Engine::Ref<Engine::Transform>(barge);
        bar->_slider = Engine::Ref<Engine::Slider>(slider);
        bar->_complitedColor = Color::Green();
        bar->_enemyColor = Color::Red();
        // Index i means the same mark in all four lists, the fixture's two and the bar's two.
        // Layout goes through the rectangles and colouring through the images, so the order must
        // match.
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject& mark = world.CreateObject("mark" + std::to_string(i), &ui.GetTransform());
            marks.push_back(&mark.AddComponent<Engine::Image>());
            rects.push_back(&mark.AddComponent<Engine::RectTransform>());
            bar->_points.emplace_back(marks.back());
            bar->_pointsRect.emplace_back(rects.back());
        }
        bar->Init(*end);
    }
    // Moves the barge to `z` and runs one frame.
    void BargeAt(float z) {
        barge->SetPosition({0, 0, z});
        world.Step(0.02f);
    }
    std::vector<Color> Colors() const {
        std::vector<Color> colors;
        for (auto* mark : marks) colors.push_back(mark->GetColor());
        return colors;
    }

    Engine::World world;
    Engine::Transform* barge = nullptr;
    Engine::Transform* end = nullptr;
    Engine::Slider* slider = nullptr;
    ProgressBar* bar = nullptr;
    std::vector<Engine::Image*> marks;
    std::vector<Engine::RectTransform*> rects;
};

// Position is fraction times 1500, so 0.25 lands at 375. These products are exact in floating
// point, which allows the strict comparison.
TEST_F(ProgressBarTest, FractionsPlaceMarksAlongFifteenHundredUnits) {
    bar->SetPointsPosition({0.25f, 0.5f, 0.75f, 1.0f});
    const float expected[] = {375, 750, 1125, 1500};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rects[i]->AnchoredPosition().x, expected[i]) << i;
        EXPECT_EQ(rects[i]->AnchoredPosition().y, 0.0f) << i;
    }
    EXPECT_EQ(slider->MaxValue(), 1.0f);
}

TEST_F(ProgressBarTest, TheValueFollowsTheBargeForwardAndNeverFalls) {
    struct Case {
        float z, value;
    };
    // The cases run in order on one bar and depend on each other: the 0.6 reached at z = 60 has to
    // survive z = 30 and z = -50, and z = 150 is held at 1.
    for (Case c : {Case{25, 0.25f}, Case{60, 0.6f}, Case{30, 0.6f}, Case{-50, 0.6f}, Case{100, 1.0f},
                   Case{150, 1.0f}}) {
        BargeAt(c.z);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.z;
    }
}

TEST_F(ProgressBarTest, MarksBelowTheValueCompleteAndAMarkAtTheValueKeepsItsColour) {
    bar->SetPointsPosition({0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(Colors(), (std::vector<Color>(4, Color::Red()))) << "everything ahead of 0";
    // Blue is neither of the bar's two colours, so it shows whether the bar has touched this mark.
    marks[1]->SetColor(Color::Blue());
    BargeAt(50);  // value 0.5, the same float as the mark's fraction
    ASSERT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(Colors(), (std::vector<Color>{Color::Green(), Color::Blue(), Color::Red(), Color::Red()}));
    bar->SetMainColor();
    EXPECT_EQ(marks[1]->GetColor(), Color::Blue()) << "at the value: neither rule applies";
    // At value 1 the blue mark at 0.5 falls below the value and turns green, while the mark at 1
    // keeps its red.
    BargeAt(100);
    EXPECT_EQ(Colors(), (std::vector<Color>{Color::Green(), Color::Green(), Color::Green(), Color::Red()}))
        << "the mark at 1 is at the value, not below it";
}

TEST_F(ProgressBarTest, ANewLevelResetToZeroRecoloursEveryMarkAboveZero) {
    bar->SetPointsPosition({0.0f, 0.3f, 0.6f, 0.9f});
    BargeAt(100);
    // The slider is zeroed directly because moving the barge cannot lower the value. Laying out
    // the marks again then turns those above 0 red, while the mark at 0 equals the value and keeps
    // the green it got during the first run.
    slider->SetValue(0.0f);
    bar->Init(*end);
    bar->SetPointsPosition({0.0f, 0.3f, 0.6f, 0.9f});
    EXPECT_EQ(Colors(), (std::vector<Color>{Color::Green(), Color::Red(), Color::Red(), Color::Red()}));
    bar->ResetValue();
    EXPECT_EQ(slider->Value(), 0.0f);
}

TEST_F(ProgressBarTest, FractionsBeyondTheMarksAreSkipped) {
    // Six fractions meet four marks: the fourth goes to 0.4 * 1500 = 600, and 0.5 and 0.6 have no
    // mark to place. All four marks lie below 1, so the full run turns every one green.
    bar->SetPointsPosition({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    BargeAt(100);
    EXPECT_EQ(rects[3]->AnchoredPosition().x, 0.4f * 1500.0f);
    EXPECT_EQ(Colors(), (std::vector<Color>(4, Color::Green())));
}

}  // namespace
}  // namespace Vestrel::Game
