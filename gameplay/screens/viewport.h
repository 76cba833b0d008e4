// Switches the game's screens and runs its two tutorials. After Init the
// menu shows; the play button brings the in-game panels, sends the camera to
// its start point and, a second later, brings the boat and the barge to
// life; an upgrade panel replaces the in-game panels while it is open; the
// lose popup replaces everything, and its restart button reloads the scene
// and reports the restart. The coin counter shows the wallet's balance.
//
// Tutorials: the first-run panel shows for five seconds on the very first
// play (stored as done the moment it shows); the upgrade tutorial comes up
// once the balance passes UpgradeTutorialBalance, until an upgrade panel has
// been opened.
#pragma once

#include <vector>

#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/interfaces/i_camera.h"
#include "gameplay/screens/ui_controller.h"

namespace Vestrel::Game {

class BargeBehavior;
class PlayerBehavior;
class Wallet;

class Viewport : public Engine::Component {
public:
    static constexpr float UnitsActivationDelay = 1.0f;
    static constexpr float TutorialSeconds = 5.0f;
    // The upgrade tutorial shows once the balance is above this.
    static constexpr int UpgradeTutorialBalance = 4;
    static constexpr const char* Complite = "Complite";

    void Init(PlayerBehavior& player, BargeBehavior& bargeBehavior, Wallet& wallet);
    void SetCoinText();
    void ShowMenuUI();
    void ShowInGameUI();
    // Hides every panel and returns the control panel.
    UIController& GetControl();
    // The play button's action.
    void StartGame();
    // An upgrade panel opens: it replaces the in-game panels, and the upgrade tutorial is done.
    void ShowUpdater(UIController& uIController);
    void HideUpdater(UIController& uIController);
    // Everything else hides (an open upgrade panel too) and the lose popup shows.
    void CreateLosePopUp();

    // Scene fields.
    Engine::Ref<ICamera> _mainCamera;
    Engine::Ref<Engine::Button> _playButton;
    Engine::Ref<Engine::Button> _restartButton;
    // 0 the menu; 1 the control panel and 2 the other in-game panel.
    std::vector<Engine::Ref<UIController>> uIControllers;
    Engine::Ref<Engine::Text> _coinText;
    Engine::Ref<Engine::GameObject> _popUpContainer;
    Engine::Ref<UIController> _loseScreen;
    Engine::Ref<PlayerBehavior> _player;
    Engine::Ref<BargeBehavior> _bargeBehavior;
    Engine::Ref<UIController> _tutorial;
    Engine::Ref<UIController> _upgradeTutorial;
    Engine::Ref<Engine::GameObject> _upgradeArrowTip;
    Engine::Ref<Wallet> _wallet;

private:
    void HideAllPanels();
    void SetInGamePanelsShown(bool shown);
    void HideUpgradeTutorial();
    // The lose popup's restart: reloads the active scene, then reports the restart.
    void Restart();
    Engine::Routine ActivateUnits();
    Engine::Routine CloseTutorial();
    Engine::Routine ShowUpgradeTutorial();

    // The upgrade panel ShowUpdater showed and HideUpdater has not hidden.
    Engine::Ref<UIController> _openUpdater;
    bool _restartSubscribed = false;
    bool _restartAsked = false;
};

}  // namespace Vestrel::Game
