#include "app/bot/bot_player.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/bot/flat_position.h"
#include "app/scene/default_scene.h"
#include "app/scene/scene_names.h"
#include "engine/ui/canvas_group.h"
#include "engine/world/world.h"
#include "gameplay/enemies/coin.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Bot {

namespace {

using Engine::Vector3;

// How far from the barge the boat keeps to, as a share of the tether.
constexpr float EscortShare = 0.6f;
// A zone completes after 0.525 s inside; two gate completions within 2 s
// repeat the entry, so the second waits longer than that.
constexpr float GateSpacingSeconds = 2.5f;
// A person's reaction time: the bot looks at the scene and decides again
// every few frames (1/15 s at 60 frames a second).
constexpr std::int64_t DecisionEveryFrames = 4;
// The hint over the boat that shows when it strays toward the tether's end.
constexpr const char* TetherHint = "BargeTip";
// The boat keeps this far beside the barge while there is nothing to do.
constexpr float SideDistance = 7.0f;
// The zones the boat visits, by kind.
constexpr const char* GateZones[] = {Scene::Names::EntryGateZone, Scene::Names::ExitGateZone};
constexpr const char* ShopZones[] = {Scene::Names::BargeUpgradeZone, Scene::Names::UpgradeStationZone};
constexpr const char* HelicopterZones[] = {Scene::Names::HelicopterZone};

bool IsOneOf(const std::string& name, std::span<const char* const> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Shown to a person: active, and every canvas group on it and above it opaque
// enough to see and interactable.
bool IsShown(const Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const Engine::Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        const auto* group = node->GetGameObject().GetComponent<Engine::CanvasGroup>();
        if (group && (group->Alpha() <= 0.0f || !group->Interactable())) return false;
    }
    return true;
}

bool CanPress(const Engine::Button* button) {
    return button && IsShown(button->GetGameObject()) && button->CanBeClicked();
}

// A whole number shown as a text, or nothing ("MAX", empty).
std::optional<int> ShownNumber(const Engine::Text* text) {
    if (!text) return std::nullopt;
    const std::string& shown = text->GetText();
    int value = 0;
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    if (error != std::errc() || end != shown.data() + shown.size()) return std::nullopt;
    return value;
}

template <class T>
T* ChildComponent(const Engine::GameObject& parent, std::string_view path) {
    Engine::Transform* child = parent.GetTransform().Find(path);
    return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void BotPlayer::Configure(std::uint64_t seed, const Scene::SceneTunables& tunables) {
    _random.seed(seed);
    _tether = tunables.tether;
    _zoneRadius = tunables.zoneRadius;
    _gunRange = tunables.boatGun.viewLength;
}

float BotPlayer::SecondsNow() const { return GetWorld().Time().Time(); }

bool BotPlayer::FindScene() {
    if (_scene.boat && _scene.barge && _scene.joystick) return true;
    const Engine::World& world = GetWorld();
    _scene = {};
    _state = State::Menu;
    _usedZone = {};
    _gate = {};
    _lastGateSeconds = -1000.0f;
    _knockedOut = false;
    _frames = 0;
    _zones.clear();
    const Scene::SceneObjects units = Scene::FindSceneObjects(world);
    _scene.joystick = Scene::FindOn<Engine::Joystick>(world, Scene::Names::Joystick);
    if (!units.boat || !units.barge || !_scene.joystick) return false;
    _scene.boat = units.boat;
    _scene.barge = units.barge;
    _scene.playButton = Scene::FindOn<Engine::Button>(world, Scene::Names::PlayButton);
    _scene.restartButton = Scene::FindOn<Engine::Button>(world, Scene::Names::RestartButton);
    _scene.coinText = Scene::FindOn<Engine::Text>(world, Scene::Names::CoinText);
    if (auto* panel = world.Find(Scene::Names::BargeUpgradePanel)) _scene.bargePanel = Engine::Ref<Engine::GameObject>(*panel);
    if (auto* panel = world.Find(Scene::Names::BoatUpgradePanel)) _scene.boatPanel = Engine::Ref<Engine::GameObject>(*panel);
    _side = (_random() & 1u) ? 1.0f : -1.0f;
    return _scene.boat && _scene.barge && _scene.joystick;
}

float BotPlayer::ShownBoatHealth() const {
    const Game::HealthBar* bar = _scene.boat->_healthBar ? &*_scene.boat->_healthBar : nullptr;
    if (!bar || !bar->_sliders || !IsShown(bar->GetGameObject())) return 1.0f;
    return bar->_sliders->FillAmount();
}

bool BotPlayer::TetherHintShown() const {
    const Engine::Transform* hint = _scene.boat->GetTransform().Find(TetherHint);
    return hint && IsShown(hint->GetGameObject());
}

int BotPlayer::ShownCoins() const {
    const Engine::Text* text = _scene.coinText ? &*_scene.coinText : nullptr;
    return ShownNumber(text).value_or(0);
}

void BotPlayer::Update() {
    if (!FindScene()) return;
    Engine::Joystick& joystick = *_scene.joystick;

    // Lose popup: restart.
    if (CanPress(_scene.restartButton ? &*_scene.restartButton : nullptr)) {
        joystick.Release();
        _state = State::Restart;
        _scene.restartButton->Click();
        return;
    }
    if (CanPress(_scene.playButton ? &*_scene.playButton : nullptr)) {
        _scene.playButton->Click();
        _state = State::Escort;
        return;
    }
    // An open upgrade panel: buy, then close.
    for (const auto& panel : {_scene.bargePanel, _scene.boatPanel}) {
        if (panel && IsShown(*panel)) {
            joystick.Release();
            _state = State::Shop;
            Shop(*panel);
            return;
        }
    }
    if (_state == State::Menu || _state == State::Restart) return;
    // Between decisions the stick stays where it is.
    if (_frames++ % DecisionEveryFrames != 0) return;
    _zones = GetWorld().FindObjectsByType<Game::InteractiveTriger>();

    const Vector3 boat = Flat(_scene.boat->GetTransform().Position());
    const Vector3 barge = Flat(_scene.barge->GetTransform().Position());
    if (_state == State::Shop) _state = State::Leave;

    // The boat must leave the zone it used before it can use one again.
    if (_usedZone && (!_usedZone->ActiveInHierarchy() ||
                      Vector3::Distance(boat, Flat(_usedZone->GetTransform().Position())) > _zoneRadius + 1.5f)) {
        _usedZone = {};
    }
    if (_state == State::Leave) {
        if (!_usedZone) {
            _state = State::Escort;
        } else {
            const Vector3 zone = Flat(_usedZone->GetTransform().Position());
            Vector3 away = boat - zone;
            if (away.SqrMagnitude() < 0.01f) away = barge - zone;
            if (away.SqrMagnitude() < 0.01f) away = {_side, 0.0f, 0.0f};
            DriveTo(boat, boat + away.Normalized() * 5.0f, 0.0f);
            return;
        }
    }

    // Knocked out (the health bar ran empty): back to the barge, where the
    // repair runs, until the bar is full again.
    if (const float health = ShownBoatHealth(); health <= 0.0f) {
        _knockedOut = true;
    } else if (health >= 1.0f) {
        _knockedOut = false;
    }
    // Knocked out, or the tether hint shows: back beside the barge.
    if (_knockedOut || TetherHintShown()) {
        DriveTo(boat, barge + Vector3{_side * SideDistance * 0.5f, 0.0f, 0.0f}, 2.0f);
        return;
    }
    if (_state == State::Gate || NearestZone(GateZones, boat, barge)) {
        _state = State::Gate;
        GoToGate(boat, barge);
        return;
    }
    // The helicopter zone, looked for again at each decision (the barge moves
    // on and may leave it out of reach): the boat holds still in it until it
    // completes and hides itself, which calls the helicopter.
    if (Game::InteractiveTriger* zone = NearestZone(HelicopterZones, boat, barge)) {
        _state = State::Helicopter;
        DriveInto(boat, *zone);
        return;
    }
    _state = State::Escort;
    Escort(boat, barge);
}

Game::InteractiveTriger* BotPlayer::NearestZone(std::span<const char* const> names, Vector3 boat,
                                                Vector3 barge) const {
    Game::InteractiveTriger* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Game::InteractiveTriger* zone : _zones) {
        const Engine::GameObject& object = zone->GetGameObject();
        if (!IsOneOf(object.Name(), names)) continue;
        if (_usedZone && &*_usedZone == &object) continue;
        const Vector3 at = Flat(zone->GetTransform().Position());
        if (Vector3::Distance(at, barge) > _tether * EscortShare) continue;
        const float distance = Vector3::Distance(at, boat);
        if (distance < best) {
            best = distance;
            nearest = zone;
        }
    }
    return nearest;
}

void BotPlayer::GoToGate(Vector3 boat, Vector3 barge) {
    if (_gate && !_gate->GetGameObject().ActiveInHierarchy()) {
        // The zone hid itself: it completed.
        _lastGateSeconds = SecondsNow();
        _usedZone = Engine::Ref<Engine::GameObject>(_gate->GetGameObject());
        _gate = {};
    }
    Game::InteractiveTriger* zone = _gate ? &*_gate : NearestZone(GateZones, boat, barge);
    if (!zone || SecondsNow() - _lastGateSeconds < GateSpacingSeconds) {
        _gate = {};
        _state = State::Escort;
        Escort(boat, barge);
        return;
    }
    _gate = Engine::Ref<Game::InteractiveTriger>(*zone);
    DriveInto(boat, *zone);
}

void BotPlayer::Escort(Vector3 boat, Vector3 barge) {
    const float reach = _tether * EscortShare;
    // Nearest live enemy near the barge.
    const Game::Enemy* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Game::Enemy* enemy : GetWorld().FindObjectsByType<Game::Enemy>()) {
        if (!enemy->IsAlive()) continue;
        const Vector3 at = Flat(enemy->GetTransform().Position());
        const float fromBarge = Vector3::Distance(at, barge);
        if (fromBarge > reach + _gunRange) continue;
        if (fromBarge < best) {
            best = fromBarge;
            target = enemy;
        }
    }
    if (target) {
        // Toward the enemy, held within reach of the barge; guns aim by themselves.
        Vector3 at = Flat(target->GetTransform().Position());
        Vector3 offset = Vector3::ClampMagnitude(at - barge, reach);
        DriveTo(boat, barge + offset * 0.8f, 1.5f);
        return;
    }
    // A coin within the tether of the barge.
    if (const Game::Coin* coin = _coins.NearestWithin(GetWorld(), barge, reach, boat)) {
        DriveTo(boat, Flat(coin->GetTransform().Position()), 0.0f);
        return;
    }
    // Enough coins and a zone in reach: go shopping.
    if (ShownCoins() >= _cheapestSeen) {
        if (Game::InteractiveTriger* zone = NearestZone(ShopZones, boat, barge)) {
            _usedZone = {};
            DriveInto(boat, *zone);
            return;
        }
    }
    DriveTo(boat, barge + Vector3{_side * SideDistance, 0.0f, 2.0f}, 1.5f);
}

void BotPlayer::Shop(Engine::GameObject& panel) {
    // Health first, then damage, then speed.
    static constexpr const char* Priority[] = {Scene::Names::HealthRow, Scene::Names::DamageRow, Scene::Names::SpeedRow};
    const int coins = ShownCoins();
    int cheapest = std::numeric_limits<int>::max();
    for (const char* rowName : Priority) {
        Engine::Transform* row = panel.GetTransform().Find(rowName);
        if (!row) continue;
        const auto price = ShownNumber(ChildComponent<Engine::Text>(row->GetGameObject(), Scene::Names::PriceText));
        if (!price) continue;  // "MAX"
        if (*price < cheapest) cheapest = *price;
        auto* buy = ChildComponent<Engine::Button>(row->GetGameObject(), Scene::Names::BuyButton);
        if (*price <= coins && CanPress(buy)) {
            buy->Click();
            return;
        }
    }
    if (cheapest != std::numeric_limits<int>::max()) _cheapestSeen = cheapest;
    // Leave the zone the panel came from: the nearest upgrade zone.
    if (_scene.boat) {
        const Vector3 boat = Flat(_scene.boat->GetTransform().Position());
        float best = std::numeric_limits<float>::max();
        for (Game::InteractiveTriger* zone : GetWorld().FindObjectsByType<Game::InteractiveTriger>()) {
            Engine::GameObject& object = zone->GetGameObject();
            if (!IsOneOf(object.Name(), ShopZones)) continue;
            const float distance = Vector3::Distance(boat, Flat(object.GetTransform().Position()));
            if (distance < best) {
                best = distance;
                _usedZone = Engine::Ref<Engine::GameObject>(object);
            }
        }
    }
    if (auto* close = ChildComponent<Engine::Button>(panel, Scene::Names::CloseButton); CanPress(close)) close->Click();
}

void BotPlayer::DriveInto(Vector3 boat, const Game::InteractiveTriger& zone) {
    DriveTo(boat, Flat(zone.GetTransform().Position()), _zoneRadius * 0.4f);
}

void BotPlayer::DriveTo(Vector3 from, Vector3 to, float near) {
    Vector3 delta = to - from;
    delta.y = 0.0f;
    if (delta.Magnitude() <= near) {
        _scene.joystick->Release();
        return;
    }
    // Full stick far away, gentler close by so the boat does not overshoot.
    const float strength = delta.Magnitude() > 3.0f ? 1.0f : std::max(0.35f, delta.Magnitude() / 3.0f);
    const Vector3 direction = delta.Normalized() * strength;
    _scene.joystick->Hold({direction.x, direction.z});
}

}  // namespace Vestrel::Bot
