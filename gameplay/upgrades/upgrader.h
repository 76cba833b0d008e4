// The upgrade panel of one upgradable unit (the barge or the player boat):
// three tracks (health, speed, damage), each with a stored level under
// _saveKey + "HealthLevel" / "SpeedLevel" / "DamageLevel", a price that
// grows with the level and a top level. It is the station of a trigger zone
// and of an Upgrater; while it is open the unit is stopped and the camera
// stands at _cameraPosition.
//
// Levels and prices: a track at level L sells for (L + 1)(L + 3) coins while
// L < _maxLevel - 1 and its row then shows L + 1; at L = _maxLevel - 1 the
// row shows _maxLevel and "MAX". Stored levels outside 0 .. _maxLevel - 1 are
// brought into that range in memory only; prices are worked out in 64 bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "engine/world/game_object.h"
#include "engine/world/ref.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/combat/skins.h"
#include "gameplay/core/action.h"
#include "gameplay/interfaces/i_interactive.h"
#include "gameplay/interfaces/i_upgradable.h"
#include "gameplay/screens/ui_controller.h"
#include "gameplay/stations/interactive_object.h"
#include "gameplay/upgrades/upgrate.h"

namespace Vestrel::Game {

class Viewport;
class Wallet;

class Upgrader : public InteractiveObject, public IInteractive {
public:
    enum Track : std::int32_t { HealthTrack = 0, SpeedTrack = 1, DamageTrack = 2 };
    static constexpr const char* HealthLevelKey = "HealthLevel";
    static constexpr const char* SpeedLevelKey = "SpeedLevel";
    static constexpr const char* DamageLevelKey = "DamageLevel";
    static constexpr const char* TutorialKey = "TutorialUpgrate";
    static constexpr const char* MaxText = "MAX";

    // Binds the panel to its unit and wallet, hands the stored levels to the
    // unit, sets the gun skin and fills the three rows.
    void Init(IUpgradable& upgradable, Wallet& wallet, Engine::GameObject* tip = nullptr);

    // IInteractive: every read makes a new action that opens the panel.
    Action OnComplite() override;

    // Each track's whole bonus at once: scale x stored level, level 0 included.
    void Load();
    void AddListeners();
    void Show();
    void Hide();
    void BuyUpgrate(Upgrate& upgrate);
    // level x (level + 2); nothing calls it.
    static std::int64_t GetPrice(std::int64_t level);
    void SetCameraPosition(Engine::Transform& transform);

    std::int32_t Level(Track track) const { return _levels[static_cast<std::size_t>(track)]; }

    // Scene fields.
    Engine::Ref<Viewport> _viewport;
    Engine::Ref<Upgrate> _upgratesHealth;
    Engine::Ref<Upgrate> _upgratesSpeed;
    Engine::Ref<Upgrate> _upgratesDamage;
    Engine::Ref<Engine::Button> _close;
    Engine::Ref<UIController> _uIController;
    Engine::Ref<Skins> _skins;
    Engine::Ref<MainCamera> _mainCamera;
    Engine::Ref<Engine::Transform> _cameraPosition;
    float _healthScale = 0.0f;
    float _speedScale = 0.0f;
    float _damageScale = 0.0f;
    // Set by Init.
    Engine::Ref<IUpgradable> _behavior;
    std::int32_t _maxLevel = 0;
    std::string _saveKey;
    // Set by Init: the levels of the health, speed and damage tracks.
    std::array<std::int32_t, 3> _levels{};
    Engine::Ref<Wallet> _wallet;
    Engine::Ref<Engine::GameObject> _tutorialTip;

private:
    // The stored key of a track.
    std::string KeyOf(std::size_t track) const;
    // The highest level a track can reach (0 for a top below 1).
    std::int32_t TopLevel() const;
    // The row texts of a track at `level` by the display rule.
    void ShowRow(Upgrate& row, std::int32_t level, bool initial);
    // The purchase effect on the unit and the store of track i at its new level.
    void ApplyPurchase(std::size_t track, std::int32_t newLevel);
};

}  // namespace Vestrel::Game
