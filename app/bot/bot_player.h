// The built-in player. It lives on an object kept across scene loads and
// acts in its frame hook, so its clicks land inside a frame (a restart's
// reload then waits for the frame's end). It plays as a person: it only
// holds and releases the joystick and clicks buttons it can see, and it reads
// what the screen shows (positions, panels, texts, the tether hint). Its
// randomness comes from its own generator, seeded by the runner.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "app/bot/coin_map.h"
#include "app/scene/scene_tunables.h"
#include "engine/math/vector3.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/stations/interactive_triger.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/player_behavior.h"

namespace Vestrel::Bot {

class BotPlayer : public Engine::Component {
public:
    // What the bot is doing; a restart starts again at Menu.
    enum class State { Menu, Escort, Gate, Helicopter, Shop, Leave, Restart };

    // The seed of the bot's own generator, and the distances a player learns.
    void Configure(std::uint64_t seed, const Scene::SceneTunables& tunables);

    void Update() override;

    State CurrentState() const { return _state; }

private:
    struct SceneHandles {
        Engine::Ref<Game::PlayerBehavior> boat;
        Engine::Ref<Game::BargeBehavior> barge;
        Engine::Ref<Engine::Joystick> joystick;
        Engine::Ref<Engine::Button> playButton;
        Engine::Ref<Engine::Button> restartButton;
        Engine::Ref<Engine::Text> coinText;
        Engine::Ref<Engine::GameObject> bargePanel;
        Engine::Ref<Engine::GameObject> boatPanel;
    };

    // Finds the scene's objects by name when the handles read empty (a
    // reload destroyed them); returns false while the scene has none.
    bool FindScene();
    void Escort(Engine::Vector3 boat, Engine::Vector3 barge);
    void GoToGate(Engine::Vector3 boat, Engine::Vector3 barge);
    // One purchase a frame in a fixed priority; closes the panel when none is affordable.
    void Shop(Engine::GameObject& panel);
    // Drives toward a point, or holds still once within `near`.
    void DriveTo(Engine::Vector3 from, Engine::Vector3 to, float near);
    // Drives from `boat` into the middle of `zone`, and holds still there.
    void DriveInto(Engine::Vector3 boat, const Game::InteractiveTriger& zone);
    // The shown zone named one of `names` nearest the boat within reach of
    // the barge, other than the used zone, or nullptr.
    Game::InteractiveTriger* NearestZone(std::span<const char* const> names, Engine::Vector3 boat,
                                         Engine::Vector3 barge) const;
    int ShownCoins() const;
    bool TetherHintShown() const;
    // The fill of the boat's health bar; 1 while it is not shown.
    float ShownBoatHealth() const;
    float SecondsNow() const;

    std::mt19937_64 _random;
    std::int64_t _frames = 0;
    // The zones the present decision sees (valid only during it).
    std::vector<Game::InteractiveTriger*> _zones;
    float _tether = 30.0f;
    float _zoneRadius = 3.0f;
    float _gunRange = 20.0f;
    SceneHandles _scene;
    CoinMap _coins;
    State _state = State::Menu;
    // The side of the barge the boat keeps to (+1 or -1), drawn at each start.
    float _side = 1.0f;
    // The zone the boat last used; it must leave before using it again.
    Engine::Ref<Engine::GameObject> _usedZone;
    // The gate zone the boat is holding still in.
    Engine::Ref<Game::InteractiveTriger> _gate;
    float _lastGateSeconds = -1000.0f;
    bool _knockedOut = false;
    // The cheapest price the bot has seen on a panel.
    int _cheapestSeen = 3;
};

}  // namespace Vestrel::Bot
