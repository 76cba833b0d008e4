// A whole level of the default scene played through its controls: strong
// guns (a tunable) and a scripted stick. Play is clicked, the boat escorts
// the barge beside it while the guns clear the piece, then fills the entry
// gate zone, waits out the entry, fills the exit gate zone, and the barge
// leaves the base for the next piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene/scene_names.h"
#include "engine/math/vector2.h"
#include "engine/ui/joystick.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

class EscortScenarioTest : public DefaultSceneTest {
protected:
    static SceneTunables StrongGuns() {
        SceneTunables tunables;
        tunables.boatGun.damage = 1000.0f;
        tunables.bargeGun.damage = 1000.0f;
        tunables.bargeSpeed = 10.0f;
        tunables.boatSpeed = 1000.0f;
        return tunables;
    }
    Engine::Joystick& Stick() { return *world.Find(Names::Joystick)->GetComponent<Engine::Joystick>(); }
    // One frame with the stick pushed toward `goal` (released when there).
    void SteerToward(Vector3 goal) {
        const Vector3 to = goal - objects.boat->GetTransform().Position();
        const Vector3 flat{to.x, 0.0f, to.z};
        if (flat.Magnitude() < 0.5f) {
            Stick().Release();
        } else {
            const Vector3 direction = flat.Normalized();
            Stick().Hold({direction.x, direction.z});
        }
        world.Step(Frame);
    }
    // Steers toward what `goal` says each frame until `done`, at most `seconds`.
    template <class Goal, class Done>
    bool SteerUntil(Goal goal, Done done, float seconds) {
        const long frames = std::lround(seconds / Frame);
        for (long i = 0; i < frames; ++i) {
            if (done()) return true;
            SteerToward(goal());
        }
        return done();
    }
    Vector3 BesideTheBarge() { return objects.barge->GetTransform().Position() + Vector3{6.0f, 0.0f, 0.0f}; }
};

TEST_F(EscortScenarioTest, PlayEscortClearThePieceAndTakeBothGatesIntoTheNextLevel) {
    Load([](Engine::SettingsStore&) {}, StrongGuns());
    Game::LevelInGame& first = Newest();
    ASSERT_TRUE(world.Find(Names::PlayButton)->GetComponent<Engine::Button>()->Click());

    // Escort until the piece is clear and its gates show.
    ASSERT_TRUE(SteerUntil([&] { return BesideTheBarge(); }, [&] { return GatesShown(first); }, 60.0f));
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_TRUE(objects.barge->IsAlive());
    // Group 2 is released only once the barge is within its trigger distance.
    EXPECT_GT(objects.barge->GetTransform().Position().z, 168.0f - StrongGuns().groupTriggerDistance);

    // The entry zone fills and hides itself.
    Engine::GameObject& entryZone = *first._gatesOpeners.at(0);
    Engine::GameObject& exitZone = *first._gatesOpeners.at(1);
    ASSERT_TRUE(SteerUntil([&] { return entryZone.GetTransform().Position(); },
                           [&] { return !entryZone.ActiveSelf(); }, 10.0f));

    // Past the entry's two seconds, beside the base, then into the exit zone.
    const Vector3 waiting = first.GetBasePoint().Position() + Vector3{0.0f, 0.0f, -13.0f};
    const float entered = Now();
    SteerUntil([&] { return waiting; }, [&] { return Now() - entered > 2.5f; }, 3.0f);
    ASSERT_TRUE(SteerUntil([&] { return exitZone.GetTransform().Position(); },
                           [&] { return world.Settings().GetInt("Level", 0) == 1; }, 10.0f));

    EXPECT_EQ(world.Settings().GetInt("Level", 0), 1);
    const std::vector<std::string> events = ProgressionNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "complite_level_1"), 1);
    EXPECT_EQ(events.back(), "start_level_2");
    // The barge leaves the base for the next piece.
    Game::LevelInGame& next = Newest();
    ASSERT_NE(&next, &first);
    EXPECT_TRUE(SteerUntil([&] { return BesideTheBarge(); },
                           [&] { return objects.barge->GetTransform().Position().z > next.GetBackAnchor().Position().z; },
                           10.0f));
    EXPECT_TRUE(objects.barge->IsAlive());
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
