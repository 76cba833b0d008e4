#include "gameplay/upgrades/upgrader.h"

#include <algorithm>

#include "engine/world/world.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/screens/viewport.h"

namespace Vestrel::Game {

namespace {

constexpr std::array<const char*, 3> TrackKeys{Upgrader::HealthLevelKey, Upgrader::SpeedLevelKey,
                                               Upgrader::DamageLevelKey};

// (level + 1)(level + 3): the price of the step up from `level`.
std::int64_t StepPrice(std::int64_t level) { return (level + 1) * (level + 3); }

std::string Decimal(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string Upgrader::KeyOf(std::size_t track) const { return _saveKey + TrackKeys.at(track); }

std::int32_t Upgrader::TopLevel() const { return std::max<std::int32_t>(0, _maxLevel - 1); }

void Upgrader::Init(IUpgradable& upgradable, Wallet& wallet, Engine::GameObject* tip) {
    _behavior = Engine::Ref<IUpgradable>(upgradable);
    _wallet = Engine::Ref<Wallet>(wallet);
    _tutorialTip = Engine::Ref<Engine::GameObject>(tip);
    const Engine::SettingsStore& settings = GetWorld().Settings();
    for (std::size_t track = 0; track < _levels.size(); ++track) {
        // A stored level outside the track's range (an edited or older save)
        // is brought into it here; the store keeps what it holds.
        _levels[track] = std::clamp(settings.GetInt(KeyOf(track), 0), 0, TopLevel());
    }
    Load();
    _skins->SetSkin(_levels[DamageTrack]);
    AddListeners();
    for (Upgrate* row : {_upgratesHealth.Get(), _upgratesSpeed.Get(), _upgratesDamage.Get()}) {
        ShowRow(*row, _levels.at(static_cast<std::size_t>(row->Index)), true);
    }
}

void Upgrader::Load() {
    // The unit receives each whole bonus in one call. For the player boat,
    // whose speed compounds with every purchase ((1 + s)^L after L of them),
    // a restart thus gives 1 + sL: the two differ, and that is the rule.
    IUpgradable& unit = *_behavior;
    unit.OnArmorUpgrade(_healthScale * static_cast<float>(_levels[HealthTrack]));
    unit.OnSpeedUpgrade(_speedScale * static_cast<float>(_levels[SpeedTrack]));
    unit.OnDamageUpgrade(_damageScale * static_cast<float>(_levels[DamageTrack]));
}

void Upgrader::AddListeners() {
    Engine::Ref<Upgrader> self(*this);
    for (Upgrate* row : {_upgratesHealth.Get(), _upgratesSpeed.Get(), _upgratesDamage.Get()}) {
        Engine::Ref<Upgrate> rowRef(*row);
        row->Purchase += Action([self, rowRef] {
            if (self && rowRef) self->BuyUpgrate(*rowRef);
        });
    }
    _close->AddListener([self] {
        if (Upgrader* upgrader = self.Get()) upgrader->Hide();
    });
}

Action Upgrader::OnComplite() {
    Engine::Ref<Upgrader> self(*this);
    return Action([self] {
        if (Upgrader* upgrader = self.Get()) upgrader->Show();
    });
}

void Upgrader::Show() {
    _viewport->ShowUpdater(*_uIController);
    _behavior->Stop();
    _mainCamera->MoveToCameraPosiion(*_cameraPosition, 1.0f);
}

void Upgrader::Hide() {
    _viewport->HideUpdater(*_uIController);
    _behavior->Play();
    _mainCamera->FollowTarget();
}

void Upgrader::ShowRow(Upgrate& row, std::int32_t level, bool initial) {
    const bool atTop = level >= TopLevel();
    const std::string levelText = atTop ? Decimal(_maxLevel) : Decimal(std::int64_t{level} + 1);
    const std::string priceText = atTop ? std::string(MaxText) : Decimal(StepPrice(level));
    if (initial) {
        row.Init(levelText, priceText);
    } else {
        row.UpdateView(levelText, priceText, _maxLevel);
    }
}

void Upgrader::BuyUpgrate(Upgrate& upgrate) {
    Engine::World& world = GetWorld();
    if (Engine::GameObject* tip = _tutorialTip.Get()) {
        tip->SetActive(false);
        world.Settings().SetString(TutorialKey, "Complite");
    }
    const std::size_t track = static_cast<std::size_t>(upgrate.Index);
    const std::int32_t level = _levels.at(track);
    const std::int64_t price = StepPrice(level);
    if (_wallet->_moneyCount < price) return;
    if (std::int64_t{level} < std::int64_t{_maxLevel} - 1) {
        // The balance covers the price, so the price fits an int here.
        _wallet->Remove(static_cast<int>(price));
        _levels[track] = level + 1;
        ApplyPurchase(track, level + 1);
        // The new level as the display rule shows it, with the next step's price.
        const std::int64_t shown = std::int64_t{level} + 2;
        upgrate.UpdateView(Decimal(shown), Decimal(shown * (shown + 2)), _maxLevel);
    } else {
        upgrate.UpdateView(Decimal(_maxLevel), MaxText, _maxLevel);
    }
}

void Upgrader::ApplyPurchase(std::size_t track, std::int32_t newLevel) {
    IUpgradable& unit = *_behavior;
    switch (track) {
        case DamageTrack:
            unit.OnDamageUpgrade(_damageScale);
            break;
        case SpeedTrack:
            unit.OnSpeedUpgrade(_speedScale);
            break;
        default:
            unit.OnArmorUpgrade(_healthScale);
            break;
    }
    unit.PlayUpgradeFX();
    GetWorld().Settings().SetInt(KeyOf(track), newLevel);
    if (track == DamageTrack) _skins->SetSkin(newLevel);
}

std::int64_t Upgrader::GetPrice(std::int64_t level) { return level * (level + 2); }

void Upgrader::SetCameraPosition(Engine::Transform& transform) {
    _cameraPosition = Engine::Ref<Engine::Transform>(transform);
}

}  // namespace Vestrel::Game
