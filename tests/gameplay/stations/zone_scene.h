// A scene for the trigger-zone and helicopter tests, stepped in 5 ms frames
// (a frame that divides the zone's 25 ms passes): a test player face that
// records what reaches it and may switch its object to layer 0 while in a
// zone (as the real face does with the boat), a station that records its
// completions, and zones bound to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "gameplay/interfaces/i_interactive.h"
#include "gameplay/interfaces/i_player.h"
#include "gameplay/stations/indicator.h"
#include "gameplay/stations/interactive_object.h"
#include "gameplay/stations/interactive_triger.h"

namespace Vestrel::Game::Testing {

namespace ZoneLayer {
inline constexpr int Player = 8;
inline constexpr int Zone = 13;
}  // namespace ZoneLayer

inline constexpr float ZoneFrame = 0.005f;
inline constexpr std::int64_t ZoneFrameTicks = 5'000;

inline constexpr std::int64_t Millis(std::int64_t milliseconds) { return milliseconds * 1000; }

class TestPlayer : public Engine::Component, public IPlayer {
public:
    Game::Indicator& Indicator() override { return *indicator; }
    void OnUpgrade() override {
        upgrades.push_back(GetWorld().Time().TimeTicks());
        if (switchesLayer) GetGameObject().SetLayer(0);
    }
    void OnEndUpgrade() override {
        endUpgrades.push_back(GetWorld().Time().TimeTicks());
        if (switchesLayer) GetGameObject().SetLayer(mainLayer);
    }

    Engine::Ref<Game::Indicator> indicator;
    bool switchesLayer = false;
    int mainLayer = ZoneLayer::Player;
    std::vector<std::int64_t> upgrades;
    std::vector<std::int64_t> endUpgrades;
};

class TestStation : public InteractiveObject, public IInteractive {
public:
    Action OnComplite() override {
        Engine::Ref<TestStation> self(*this);
        return Action([self] {
            if (self) self->completions.push_back(self->GetWorld().Time().TimeTicks());
        });
    }
    std::vector<std::int64_t> completions;
};

class ZoneScene : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(ZoneFrame);
    }
    void RunUntil(std::int64_t tick) {
        while (Now() < tick) world.Step(ZoneFrame);
    }
    std::int64_t Now() const { return world.Time().TimeTicks(); }

    // A trigger sphere of radius 2 at `position` bound to `station`.
    InteractiveTriger& AddZone(Engine::Vector3 position, InteractiveObject& boundTo, bool canHide = false,
                               int layer = ZoneLayer::Zone) {
        Engine::GameObject& object = world.CreateObject("Zone");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>(2.0f).SetIsTrigger(true);
        auto& zone = object.AddComponent<InteractiveTriger>();
        zone.SetInteractiveObject(boundTo);
        zone._canHide = canHide;
        return zone;
    }

    // The player's collider object with its face and its indicator at fill `fill`.
    TestPlayer& AddPlayer(Engine::Vector3 position, float fill = 0.0f) {
        Engine::GameObject& object = world.CreateObject("Player");
        object.SetLayer(ZoneLayer::Player);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>(0.5f);
        auto& player = object.AddComponent<TestPlayer>();
        player.indicator = Engine::Ref<Game::Indicator>(AddIndicator(object, fill));
        return player;
    }

    Game::Indicator& AddIndicator(Engine::GameObject& owner, float fill) {
        Engine::GameObject& object = world.CreateObject(owner.Name() + "Indicator", &owner.GetTransform());
        auto& image = object.AddComponent<Engine::Image>();
        image.SetFillAmount(fill);
        auto& indicator = object.AddComponent<Game::Indicator>();
        indicator._indicator = Engine::Ref<Engine::Image>(image);
        return indicator;
    }

    Engine::World world;
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(world);
    TestStation& station = world.CreateObject("Station").AddComponent<TestStation>();
};

}  // namespace Vestrel::Game::Testing
