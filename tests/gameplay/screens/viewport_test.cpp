// The screens through the world with the real boat and barge and a
// recording camera: menu, play, upgrade panels, the barge's death and the
// lose popup, the restart, and both tutorials.
#include <gtest/gtest.h>

#include "gameplay/units/movement.h"
#include "screens_rig.h"
#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

// One second in the ticks that Now() and RunUntil use. Tests subtract FrameTicks from a deadline
// to look at the last frame before it.
constexpr std::int64_t Second = Ms(1000);

class ViewportTest : public BattleScene {
protected:
    // The barge is set up before the boat, which takes it as an argument, and the viewport comes
    // last because it takes both units and the wallet. The body may use all of them since the
    // member initialisers below have already run.
    ViewportTest() {
        barge.Init(nullptr);
        boat.Init(barge);
        barge._viewport = Engine::Ref<Viewport>(rig.viewport);
        rig.viewport->Init(boat, barge, *rig.wallet);
    }
    // Clicks play and runs until the boat and the barge are live.
    void PlayAndActivate() {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper alone,
        // not the test that called it.
        ASSERT_TRUE(rig.play->Click());
        RunUntil(Now() + Second);
    }
    // Looks at the two in-game panels and says nothing about the menu, which a test has to check
    // separately.
    bool InGame() const { return ScreensRig::Shown(rig.control) && ScreensRig::Shown(rig.hud); }
    // Covers the menu, both in-game panels and the upgrade panel. The tutorials and the arrow are
    // not looked at, and a panel that is only half faded counts as not hidden.
    bool EverythingButThePopupHidden() const {
        for (const UIController* panel : {rig.menu, rig.control, rig.hud, rig.upgradePanel}) {
            if (!ScreensRig::Hidden(panel)) return false;
        }
        return true;
    }
    float BargeZ() const { return barge.GetTransform().Position().z; }

    // The order of these three matters: they are created top to bottom, before the constructor
    // body and after the base class has set up the world they are placed in.
    BargeBehavior& barge = AddBarge();
    PlayerBehavior& boat = AddBoat({3, 0, 0});
    ScreensRig rig = AddScreens(world);
};

TEST_F(ViewportTest, AfterInitTheMenuShowsAndTheCounterReadsZero) {
    EXPECT_TRUE(ScreensRig::Shown(rig.menu));
    EXPECT_TRUE(ScreensRig::Hidden(rig.control));
    EXPECT_TRUE(ScreensRig::Hidden(rig.hud));
    EXPECT_TRUE(ScreensRig::Hidden(rig.loseScreen));
    EXPECT_EQ(rig.coins->GetText(), "0");
    // Setting up the screens must leave the camera alone; the first calls are expected from the
    // play button.
    EXPECT_TRUE(rig.camera->calls.empty());
}

TEST_F(ViewportTest, PlayShowsTheGameAimsTheCameraAndASecondLaterBringsTheUnitsToLife) {
    ASSERT_TRUE(rig.play->Click());
    EXPECT_TRUE(InGame());
    EXPECT_TRUE(ScreensRig::Hidden(rig.menu));
    EXPECT_EQ(rig.camera->calls, (std::vector<std::string>{"SetTarget", "MoveToStartPoint"}));
    // The cast turns the Movement pointer into the interface pointer the camera stored. With
    // several base classes the two addresses may differ, so both sides have to be of the interface
    // type.
    EXPECT_EQ(rig.camera->target, static_cast<ICameraTarget*>(boat.GetComponent<Movement>()));
    EXPECT_FALSE(rig.play->Click()) << "the hidden menu takes no second click";

    const std::int64_t pressed = Now();
    // The last frame before the deadline: the health bar is still off and the barge has not moved.
    // One frame later, at exactly one second, both units must be live.
    RunUntil(pressed + Second - FrameTicks);
    EXPECT_FALSE(boat._healthBar->GetGameObject().ActiveSelf());
    EXPECT_EQ(BargeZ(), 0.0f);
    RunUntil(pressed + Second);
    EXPECT_TRUE(boat._healthBar->GetGameObject().ActiveSelf());
    EXPECT_TRUE(barge._pathFollower->CanMove);
    // Being allowed to move does not change the position by itself, so some frames have to pass
    // before Z can be compared with its start at 0.
    Frames(10);
    EXPECT_GT(BargeZ(), 0.0f);
}

TEST_F(ViewportTest, AnUpgradePanelReplacesTheInGamePanelsWhileItIsOpen) {
    PlayAndActivate();
    rig.viewport->ShowUpdater(*rig.upgradePanel);
    EXPECT_TRUE(ScreensRig::Shown(rig.upgradePanel));
    EXPECT_TRUE(ScreensRig::Hidden(rig.control));
    EXPECT_TRUE(ScreensRig::Hidden(rig.hud));
    // Opening the panel stores this mark at once, although the upgrade tutorial has not been
    // shown. The spelling is part of the stored value: the tests that seed the mark have to write
    // it in exactly the same way.
    EXPECT_EQ(world.Settings().GetString("UpgradeTutorial"), "Complite");
    EXPECT_TRUE(ScreensRig::Hidden(rig.upgradeTutorial));
    EXPECT_FALSE(rig.upgradeArrow->ActiveSelf());
    rig.viewport->HideUpdater(*rig.upgradePanel);
    EXPECT_TRUE(ScreensRig::Hidden(rig.upgradePanel));
    EXPECT_TRUE(InGame());
}

TEST_F(ViewportTest, TheBargesDeathShowsThePopupThenReportsTheLossAndStopsTime) {
    // A level other than zero, stored before the loss, shows that the number in the reported event
    // comes from the settings.
    world.Settings().SetInt("Level", 2);
    PlayAndActivate();
    const std::int64_t hit = Now();
    barge.Damaged(1000.0f);
    // One frame short of the 2.6 s, nothing has changed yet: no popup, no event, and the in-game
    // panels are still up. The pair of checks pins the moment to a single frame.
    RunUntil(hit + Ms(2600) - FrameTicks);
    EXPECT_TRUE(ScreensRig::Hidden(rig.loseScreen));
    EXPECT_TRUE(sink->events.empty());
    EXPECT_TRUE(InGame());
    RunUntil(hit + Ms(2600));
    EXPECT_TRUE(ScreensRig::Shown(rig.loseScreen)) << "1 + 3 x 0.2 + 1 s after the fatal hit";
    EXPECT_TRUE(EverythingButThePopupHidden());
    EXPECT_EQ(sink->events, (std::vector<std::pair<EventType, int>>{{EventType::loseLevel, 2}}));
    EXPECT_EQ(world.Time().TimeScale(), 0.0f);
}

TEST_F(ViewportTest, APanelOpenAtTheDeathIsHiddenAndItsCloseButtonBringsNothingBack) {
    PlayAndActivate();
    rig.viewport->ShowUpdater(*rig.upgradePanel);
    barge.Damaged(1000.0f);
    RunUntil(Now() + Ms(2600));
    ASSERT_TRUE(ScreensRig::Shown(rig.loseScreen));
    EXPECT_TRUE(EverythingButThePopupHidden());
    // The listener would bring the in-game panels back if it ran. Click() has to return false
    // because the close button sits on a hidden panel, so HideUpdater is not reached.
    rig.upgradeClose->AddListener([this] { rig.viewport->HideUpdater(*rig.upgradePanel); });
    EXPECT_FALSE(rig.upgradeClose->Click());
    EXPECT_TRUE(EverythingButThePopupHidden());
}

TEST_F(ViewportTest, TheLosePopupSubscribesItsRestartOnce) {
    rig.viewport->CreateLosePopUp();
    rig.viewport->CreateLosePopUp();
    // Counts the listeners on the button itself: a second subscription would give 2 here, and one
    // click would then run the restart twice.
    EXPECT_EQ(rig.restart->OnClick().Count(), 1u);
}

TEST_F(ViewportTest, TheFirstPlayShowsTheTutorialForFiveSecondsAndStoresItAtOnce) {
    ASSERT_TRUE(rig.play->Click());
    // No frame runs between the click and this read, so the value is the time of the click. The
    // stored mark is checked before any frame too, which proves it is not put off until the
    // tutorial closes.
    const std::int64_t pressed = Now();
    EXPECT_TRUE(ScreensRig::Shown(rig.tutorial));
    EXPECT_EQ(world.Settings().GetString("Tutorial"), "Complite");
    RunUntil(pressed + 5 * Second - FrameTicks);
    EXPECT_TRUE(ScreensRig::Shown(rig.tutorial));
    RunUntil(pressed + 5 * Second);
    EXPECT_TRUE(ScreensRig::Hidden(rig.tutorial));
}

TEST_F(ViewportTest, ALaterPlayShowsNoTutorial) {
    // The mark must be in the settings before the click, since play is the moment that decides on
    // the tutorial.
    world.Settings().SetString("Tutorial", "Complite");
    ASSERT_TRUE(rig.play->Click());
    EXPECT_TRUE(ScreensRig::Hidden(rig.tutorial));
}

TEST_F(ViewportTest, TheUpgradeTutorialShowsAtFiveCoinsNotFour) {
    ASSERT_TRUE(rig.play->Click());
    rig.wallet->Add(4);
    // Several frames at four coins give the waiting routine ample chance to react too early. After
    // the fifth coin (4 + 1) a single frame has to be enough.
    Frames(5);
    EXPECT_TRUE(ScreensRig::Hidden(rig.upgradeTutorial));
    EXPECT_FALSE(rig.upgradeArrow->ActiveSelf());
    rig.wallet->Add(1);
    Frames(1);
    EXPECT_TRUE(ScreensRig::Shown(rig.upgradeTutorial));
    EXPECT_TRUE(rig.upgradeArrow->ActiveSelf());
    EXPECT_EQ(rig.coins->GetText(), "5");
}

TEST_F(ViewportTest, APanelOpenedBelowFiveCoinsDoesNotStopTheRunningUpgradeTutorial) {
    ASSERT_TRUE(rig.play->Click());
    // Opening the panel stores the UpgradeTutorial mark, but play has already started the routine.
    // It goes on waiting for five coins, unlike in the next test, where the mark is there before
    // the click.
    rig.viewport->ShowUpdater(*rig.upgradePanel);
    rig.viewport->HideUpdater(*rig.upgradePanel);
    rig.wallet->Add(5);
    Frames(1);
    EXPECT_TRUE(ScreensRig::Shown(rig.upgradeTutorial)) << "the routine does not look at the flag again";
}

TEST_F(ViewportTest, NoUpgradeTutorialOnceAPanelHasBeenOpened) {
    world.Settings().SetString("UpgradeTutorial", "Complite");
    ASSERT_TRUE(rig.play->Click());
    rig.wallet->Add(5);
    // One frame is enough to show the tutorial in the tests above, so two frames without it mean
    // that the routine is not waiting.
    Frames(2);
    EXPECT_TRUE(ScreensRig::Hidden(rig.upgradeTutorial));
}

// The restart reloads the scene the screens live in.
class RestartTest : public ::testing::Test {
protected:
    // Clicks the restart button from a frame hook, `clicks` times in one frame.
    struct Clicker : Engine::Component {
        // The loop counts clicks down to zero, so later frames click nothing. The check stands
        // right after it, in the same Update, to see whether the viewport is still there once the
        // button has been clicked but the frame has not ended.
        void Update() override {
            for (; clicks > 0; --clicks) button->Click();
            if (viewportAfterClick.IsEmpty() == false) viewportAliveAfterClick = true;
        }
        Engine::Ref<Engine::Button> button;
        // A Ref and not a plain pointer, because the viewport is destroyed by the reload and the
        // Ref then reads empty.
        Engine::Ref<Viewport> viewportAfterClick;
        int clicks = 0;
        bool viewportAliveAfterClick = false;
    };

    // The sink sits on an object kept across loads, so events reported around a restart can still
    // be read afterwards. The scene loader assigns the rig anew on each load, which replaces the
    // pointers into the scene that went away.
    RestartTest() {
        Engine::GameObject& analytics = world.CreateObject("Analytics");
        world.DontDestroyOnLoad(analytics);
        sink = &analytics.AddComponent<RecordingSink>();
        RecordLevelEventSink(world, *sink);
        world.RegisterScene(0, "Game", [this](Engine::World& w) {
            rig = AddScreens(w);
            ++loads;
        });
        world.LoadScene(0);
        world.Settings().SetInt("Level", 4);
        // Subscribes the restart button of the first scene. The units and the wallet take no part
        // in this, so Viewport::Init is not called.
        rig.viewport->CreateLosePopUp();
    }

    Engine::World world;
    RecordingSink* sink = nullptr;
    ScreensRig rig;
    // Already 1 when a test body starts, because the constructor loads the scene. A single restart
    // therefore makes it 2.
    int loads = 0;
};

TEST_F(RestartTest, AClickInsideAFrameReloadsAtTheFramesEndAndReportsTheStoredLevelOnce) {
    Engine::Ref<Viewport> before(rig.viewport);
    Clicker& clicker = world.CreateObject("Clicker").AddComponent<Clicker>();
    // The clicker must outlive the reload it causes, since its flag is read after the step has
    // finished.
    world.DontDestroyOnLoad(clicker.GetGameObject());
    clicker.button = Engine::Ref<Engine::Button>(rig.restart);
    clicker.viewportAfterClick = before;
    // Two clicks in one frame must still give one load and one event: the count goes from 1 to 2,
    // not to 3.
    clicker.clicks = 2;
    world.Step(0.02f);
    EXPECT_TRUE(clicker.viewportAliveAfterClick) << "the load waits for the frame's end";
    EXPECT_TRUE(before.IsEmpty());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(sink->events, (std::vector<std::pair<EventType, int>>{{EventType::restartLevel, 4}}));
}

TEST_F(RestartTest, AClickOutsideAFrameReloadsAtOnceAndStillReports) {
    Engine::Ref<Viewport> before(rig.viewport);
    ASSERT_TRUE(rig.restart->Click());
    // Checked without a Step in between: outside a frame the load is done before Click() returns.
    // From here on rig.restart points to the button of the new scene.
    EXPECT_TRUE(before.IsEmpty());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(sink->events, (std::vector<std::pair<EventType, int>>{{EventType::restartLevel, 4}}));
}

}  // namespace
}  // namespace Vestrel::Game::Testing
