// Launch and reloads in a small scene: what the journal shows first, what
// survives ten reloads, and the social SDK's start and hide-game callback.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/ga.h"
#include "analytics_objects.h"
#include "engine/sdk/journal_log_feed.h"
#include "journal_text.h"

namespace Vestrel::Game {
namespace {

using Engine::World;

// Stands in for the entry component: reports the first level at its start.
struct EntryStandIn : Engine::Component {
    // With no "Level" stored this reports level 0, which the journal shows as start_level_1.
    void Start() override { TrackLevelEvent(GetWorld(), EventType::startLevel, GetWorld().Settings().GetInt("Level")); }
};

// Records everything from the first load on, start hooks included, because here the order of the
// launch itself is under test.
class StartOrderTest : public ::testing::Test {
protected:
    void RegisterScene(bool keepAcrossLoads) {
        // The flag is captured by value: the world keeps the builder and runs it at every load,
        // long after this call has returned.
        world.RegisterScene(0, "Game", [keepAcrossLoads](World& w) {
            CreateAnalyticsObjects(w, keepAcrossLoads);
            w.CreateObject("Enterpoint").AddComponent<EntryStandIn>();
        });
    }
    std::vector<std::string> Journal() { return JournalTexts(world.Sdk().Journal()); }
    // Counts records whose whole text is equal, so a longer record that merely contains the text
    // is not counted.
    long Count(const std::string& text) {
        auto texts = Journal();
        return std::count(texts.begin(), texts.end(), text);
    }
    // Each load builds another FaceBook that belongs to the scene, so only those marked to survive
    // loads show what piles up.
    std::size_t SurvivingFaceBooks() const {
        std::size_t count = 0;
        for (FaceBook* faceBook : world.FindObjectsByType<FaceBook>()) {
            if (faceBook->GetGameObject().SurvivesSceneLoads()) ++count;
        }
        return count;
    }

    World world;
    Engine::JournalLogFeed feed{world.Log(), world.Sdk().Journal()};
};

// The list is the whole journal, so an extra record fails the test as much as a wrong order. The
// entry component must come last: its level event needs the progression SDK to be initialised.
TEST_F(StartOrderTest, SocialSdkThenProgressionThenGameStartThenTheFirstLevel) {
    RegisterScene(true);
    world.LoadScene(0);
    world.Step(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "social is_initialized false",
                             "social init true",
                             "social is_initialized true",
                             "social activate_app",
                             "log info Initialize the Facebook SDK",
                             "progression initialize false",
                             "events report game_start",
                             "log info AppMetrica event: game_start",
                             "progression event 1 start_level_1",
                             "log info AppMetrica event: level_start : levelNumber:0",
                             "events report level_start {level_number:0}",
                             "events flush",
                         }));
}

// One launch and ten reloads make 11 scene starts. What belongs to the kept objects happens once,
// what belongs to the scene 11 times.
TEST_F(StartOrderTest, TenReloadsKeepOneFacadeOneSenderOneFaceBookAndOneGameStart) {
    RegisterScene(true);
    world.LoadScene(0);
    world.Step(0.02f);
    for (int i = 0; i < 10; ++i) {
        world.LoadScene(0);
        world.Step(0.02f);
    }
    EXPECT_EQ(world.FindObjectsByType<Analytics>().size(), 1u);
    EXPECT_EQ(world.FindObjectsByType<AppMerticaEvents>().size(), 1u);
    EXPECT_EQ(SurvivingFaceBooks(), 1u);
    EXPECT_EQ(Count("events report game_start"), 1);
    EXPECT_EQ(Count("social init true"), 1);
    EXPECT_EQ(Count("progression event 1 start_level_1"), 11) << "every scene start reports its level";
    EXPECT_EQ(world.Settings().GetInt("SessionCountKey"), 11) << "the publisher lives in the scene";
}

// Without dontDestroy each of the 4 starts brings a new facade and sender, so game_start is sent 4
// times and 4 FaceBooks survive. The social SDK itself outlives the loads and is initialised once.
TEST_F(StartOrderTest, WithoutKeepingTheFacadeEveryReloadLeavesOneMoreFaceBookBehind) {
    RegisterScene(false);
    world.LoadScene(0);
    world.Step(0.02f);
    for (int i = 0; i < 3; ++i) {
        world.LoadScene(0);
        world.Step(0.02f);
    }
    EXPECT_EQ(SurvivingFaceBooks(), 4u);
    EXPECT_EQ(Count("events report game_start"), 4);
    EXPECT_EQ(Count("social init true"), 1) << "later starts only log an activation";
}

TEST_F(StartOrderTest, AGaBesideTheFacadeInitialisesTheProgressionSdkAgainAndPassesEventsThrough) {
    GA* ga = nullptr;
    // The pointer is captured by reference because the GA exists only once LoadScene has run the
    // builder.
    world.RegisterScene(0, "Game", [&ga](World& w) {
        CreateAnalyticsObjects(w);
        ga = &w.CreateObject("GA").AddComponent<GA>();
    });
    world.LoadScene(0);
    world.Step(0.02f);
    // The first initialisation is recorded with false and the second with true, so the two counts
    // tell them apart.
    EXPECT_EQ(Count("progression initialize false"), 1);
    EXPECT_EQ(Count("progression initialize true"), 1) << "the second initialisation changes nothing";
    // The name already holds its level number and passes through unchanged; only the status
    // becomes 3.
    ga->TrackEvent(Engine::ProgressionStatus::Fail, "fail_level_9");
    EXPECT_EQ(Journal().back(), "progression event 3 fail_level_9");
}

// Works on one FaceBook without a scene or a start frame; each test calls InitFaceBookSDK itself
// and so chooses the SDK's state beforehand.
class FaceBookTest : public ::testing::Test {
protected:
    std::vector<std::string> Journal() { return JournalTexts(world.Sdk().Journal()); }
    World world;
    Engine::JournalLogFeed feed{world.Log(), world.Sdk().Journal()};
    // Declared last, since its initialiser needs a world that is already built.
    FaceBook& faceBook = world.CreateObject("FaceBook").AddComponent<FaceBook>();
};

// After the failed init the state is asked for again, and the answer false leads to the warning in
// place of an activation.
TEST_F(FaceBookTest, AFailedStartIsOnlyLogged) {
    world.Sdk().Social().SetInitFails(true);
    faceBook.InitFaceBookSDK();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"social is_initialized false", "social init false",
                                                   "social is_initialized false",
                                                   "log warning Failed to Initialize the Facebook SDK"}));
    // The object is kept across loads even though the SDK did not start.
    EXPECT_TRUE(faceBook.GetGameObject().SurvivesSceneLoads());
}

TEST_F(FaceBookTest, AnSdkAlreadyRunningGetsOnlyAnActivation) {
    // Brings the SDK up without the component; clearing the journal then leaves only the
    // component's own calls to compare.
    world.Sdk().Social().Init(nullptr, nullptr);
    world.Sdk().Journal().ClearRecords();
    faceBook.InitFaceBookSDK();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"social is_initialized true", "social activate_app"}));
}

TEST_F(FaceBookTest, HidingFreezesTimeAndShowingRestoresTheScaleBeforeTheHide) {
    faceBook.InitFaceBookSDK();
    Engine::SocialSdk& social = world.Sdk().Social();
    Engine::Clock& clock = world.Time();
    struct Step {
        const char* what;
        float scaleBefore;  // negative: leave the scale as it is
        bool hide;
        float scaleAfter;
    };
    // The steps share one clock and build on each other, so their order matters. The second hide
    // must not store the frozen 0 as the scale to restore, or the next show would give 0 and not
    // 0.5. A show without a hide leaves 0.5 alone, and a game already stopped at 0 stays stopped
    // after hide and show.
    const std::vector<Step> steps = {
        {"hide in play", 1.0f, true, 0.0f},   {"show", -1, false, 1.0f},
        {"show without hide", 0.5f, false, 0.5f}, {"hide at half speed", -1, true, 0.0f},
        {"second hide", -1, true, 0.0f},     {"show after two hides", -1, false, 0.5f},
        {"hide after a loss", 0.0f, true, 0.0f}, {"show after a loss", -1, false, 0.0f},
    };
    for (const Step& step : steps) {
        // 0 is a real scale to set, as after a loss; only a negative value means leaving the clock
        // alone.
        if (step.scaleBefore >= 0) clock.SetTimeScale(step.scaleBefore);
        if (step.hide) {
            social.SimulateHideGame();
        } else {
            social.SimulateShowGame();
        }
        EXPECT_EQ(clock.TimeScale(), step.scaleAfter) << step.what;
    }
}

// The SDK outlives the component it was given a callback by, so a hide that arrives after the
// destruction must leave the time scale at 1.
TEST_F(FaceBookTest, TheSdkCallbackOfADestroyedComponentReachesNothing) {
    faceBook.InitFaceBookSDK();
    world.Destroy(faceBook.GetGameObject());
    world.Step(0.02f);
    world.Sdk().Social().SimulateHideGame();
    EXPECT_EQ(world.Time().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Vestrel::Game
