// The bot on a piece whose layout has a helicopter station (stored level 2:
// layout 2), in a whole run of the default scene: it fills the station's
// zone, the helicopter flies in to hold over the barge, and its gun fires
// there while the level goes on to its end.
#include <string>

#include <gtest/gtest.h>

#include "app/scene/default_scene.h"
#include "app/scene/scene_names.h"
#include "engine/render/particle_system.h"
#include "engine/settings/sqlite_settings_store.h"
#include "gameplay/stations/heliopter.h"
#include "tests/app/game/game_run_support.h"

namespace Vestrel::Runner::Testing {
namespace {

using Vestrel::Testing::TemporaryDirectory;

TEST(BotHelicopterTest, TheBotFillsTheStationsZoneAndTheHelicoptersGunFiresOverTheBarge) {
    TemporaryDirectory directory;
    const RunnerOptions options = OptionsIn(directory, 1, 300.0);
    {
        Engine::SqliteSettingsStore store(options.settingsPath);
        store.SetInt("Level", 2);
    }
    // Handles to this scene's helicopter and zone; a restart's reload empties them.
    Engine::Ref<Game::Heliopter> helicopter;
    Engine::Ref<Engine::GameObject> zone;
    // A muzzle effect given to the helicopter's gun, which plays it at every
    // shot: its play count is the gun's shot count.
    Engine::Ref<Engine::ParticleSystem> shots;
    std::string zoneLayout;
    bool zoneCompleted = false;
    // The shot count when the helicopter came to hold over the barge.
    int shotsOnArrival = -1;
    int shotsWhileHolding = 0;
    const RunResult run = RunInProcess(options, {}, [&](Engine::World& world) {
        if (!helicopter) {
            helicopter = Scene::FindOn<Game::Heliopter>(world, Scene::Names::Helicopter);
            if (!helicopter) return;
            Game::Shooting& gun = *helicopter->_shooting;
            shots = Engine::Ref<Engine::ParticleSystem>(gun.GetGameObject().AddComponent<Engine::ParticleSystem>());
            gun._shootFX = {shots};
            shotsOnArrival = -1;
        }
        if (!zone) {
            if (Engine::GameObject* shown = world.Find(Scene::Names::HelicopterZone)) {
                zone = Engine::Ref<Engine::GameObject>(*shown);
                zoneLayout = shown->GetTransform().Parent()->GetGameObject().Name();
            }
        }
        // The zone hides itself when it completes.
        if (zone && !zone->ActiveSelf()) zoneCompleted = true;
        if (helicopter->_canFollow) {
            if (shotsOnArrival < 0) shotsOnArrival = shots->PlayCount();
            shotsWhileHolding = shots->PlayCount() - shotsOnArrival;
        }
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SummaryRow(run.out, "levels completed"), "1");
    EXPECT_EQ(zoneLayout, std::string(Scene::Names::Army) + "2");
    EXPECT_TRUE(zoneCompleted);
    EXPECT_GE(shotsOnArrival, 0) << "the helicopter never came to hold over the barge";
    EXPECT_GT(shotsWhileHolding, 0);
}

}  // namespace
}  // namespace Vestrel::Runner::Testing
