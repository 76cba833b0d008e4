/*
 * Drives the screen changes, with uIControllers as the set that is cleared before a screen's own
 * panels are shown. The lose popup and tutorials are separate references, so HideAllPanels leaves
 * them alone and each path hides them itself. Delayed work runs as routines on this component,
 * while button listeners hold a Ref to it. Init must come first, since it sets the player, barge
 * and wallet that the rest reads.
 */
#include "gameplay/screens/viewport.h"

#include "core/composite_format.h"
#include "engine/world/world.h"
#include "gameplay/core/level_events.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/movement.h"
#include "gameplay/units/player_behavior.h"

namespace Vestrel::Game {

namespace {

// A tutorial is done when its key holds exactly Complite; another value leaves it due.
constexpr const char* TutorialKey = "Tutorial";
constexpr const char* UpgradeTutorialKey = "UpgradeTutorial";

}  // namespace

void Viewport::Init(PlayerBehavior& player, BargeBehavior& bargeBehavior, Wallet& wallet) {
    _player = Engine::Ref<PlayerBehavior>(player);
    _bargeBehavior = Engine::Ref<BargeBehavior>(bargeBehavior);
    _wallet = Engine::Ref<Wallet>(wallet);
    Engine::Ref<Viewport> self(*this);
    // The listener resolves its Ref at each click, so a click that comes after this component is
    // gone does nothing.
    _playButton->AddListener([self] {
        if (Viewport* viewport = self.Get()) viewport->StartGame();
    });
    SetCoinText();
    ShowMenuUI();
}

void Viewport::SetCoinText() { _coinText->SetText(Core::FormatComposite("{0}", {_wallet->_moneyCount})); }

void Viewport::HideAllPanels() {
    for (const auto& panel : uIControllers) panel->Hide();
}

void Viewport::SetInGamePanelsShown(bool shown) {
    // Index 0 is left out because the menu is not an in-game panel. The indexing has no bounds
    // check, so the scene must fill at least three entries.
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        if (shown) {
            uIControllers[i]->Show();
        } else {
            uIControllers[i]->Hide();
        }
    }
}

void Viewport::HideUpgradeTutorial() {
    _upgradeTutorial->Hide();
    _upgradeArrowTip->SetActive(false);
}

void Viewport::ShowMenuUI() {
    HideAllPanels();
    uIControllers[0]->Show();
    _loseScreen->Hide();
}

void Viewport::ShowInGameUI() {
    HideAllPanels();
    SetInGamePanelsShown(true);
    StartRoutine(ActivateUnits());
}

UIController& Viewport::GetControl() {
    HideAllPanels();
    return *uIControllers[1];
}

void Viewport::StartGame() {
    ShowInGameUI();
    _mainCamera->SetTarget(*_player->GetComponent<Movement>());
    _mainCamera->MoveToStartPoint({});
    HideUpgradeTutorial();
    Engine::SettingsStore& settings = GetWorld().Settings();
    if (settings.GetString(TutorialKey) != Complite) {
        _tutorial->Show();
        StartRoutine(CloseTutorial());
        settings.SetString(TutorialKey, Complite);
    }
    // Started after HideUpgradeTutorial above: a balance that already passes the threshold can
    // then bring the tip up without it being hidden again.
    if (settings.GetString(UpgradeTutorialKey) != Complite) StartRoutine(ShowUpgradeTutorial());
}

void Viewport::ShowUpdater(UIController& uIController) {
    SetInGamePanelsShown(false);
    uIController.Show();
    _openUpdater = Engine::Ref<UIController>(uIController);
    GetWorld().Settings().SetString(UpgradeTutorialKey, Complite);
    HideUpgradeTutorial();
}

void Viewport::HideUpdater(UIController& uIController) {
    SetInGamePanelsShown(true);
    uIController.Hide();
    // Only the recorded panel clears the record; closing a different one leaves it for
    // CreateLosePopUp to hide.
    if (_openUpdater.Get() == &uIController) _openUpdater.Reset();
}

void Viewport::CreateLosePopUp() {
    HideAllPanels();
    // A panel left open at the loss would bring the in-game panels back over
    // the popup through its close button.
    if (UIController* open = _openUpdater.Get()) open->Hide();
    _openUpdater.Reset();
    _loseScreen->Show();
    // The popup can be created more than once, but a second listener would be added to the same
    // button, so subscription happens once.
    if (_restartSubscribed) return;
    _restartSubscribed = true;
    Engine::Ref<Viewport> self(*this);
    _restartButton->AddListener([self] {
        if (Viewport* viewport = self.Get()) viewport->Restart();
    });
}

void Viewport::Restart() {
    // Repeated clicks ask for one load and report one restart.
    if (_restartAsked) return;
    _restartAsked = true;
    // Outside a frame the load runs at once and destroys this component, so
    // everything the report needs is read before asking for it.
    Engine::World& world = GetWorld();
    const int level = world.Settings().GetInt("Level", 0);
    world.LoadScene(world.ActiveSceneIndex());
    TrackLevelEvent(world, EventType::restartLevel, level);
}

Engine::Routine Viewport::ActivateUnits() {
    co_await Engine::WaitForSeconds(UnitsActivationDelay);
    _player->Activate();
    _bargeBehavior->Activate();
}

Engine::Routine Viewport::CloseTutorial() {
    co_await Engine::WaitForSeconds(TutorialSeconds);
    _tutorial->Hide();
}

Engine::Routine Viewport::ShowUpgradeTutorial() {
    // The comparison is strict: with the threshold at 4, a balance of 4 keeps waiting and 5 shows
    // the tutorial.
    co_await Engine::WaitUntil([this] { return _wallet->_moneyCount > UpgradeTutorialBalance; });
    _upgradeTutorial->Show();
    _upgradeArrowTip->SetActive(true);
}

}  // namespace Vestrel::Game
