// The screens of a test scene: the menu, two in-game panels, the lose popup,
// both tutorials with the upgrade arrow, an upgrade panel, the play and
// restart buttons (each on its panel), the coin counter, a recording camera,
// the Viewport wired to all of them and a Wallet pointing back at it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/interfaces/i_camera.h"
#include "gameplay/interfaces/i_camera_target.h"
#include "gameplay/screens/ui_controller.h"
#include "gameplay/screens/viewport.h"

namespace Vestrel::Game::Testing {

// An ICamera that records the calls the screens make.
class RecordingCamera : public Engine::Component, public ICamera {
public:
    // Both bases declare GetTransform, so this one override answers for ICamera with the
    // component's own transform. The call has to stay qualified: an unqualified GetTransform()
    // would find this override again and recurse without end.
    Engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    // The Action is dropped without being run, here and in the other moves, so whatever a caller
    // passes as a follow-up does not happen with this camera.
    void MoveToStartPoint(Action) override { calls.push_back("MoveToStartPoint"); }
    void MoveToPosition(Engine::Transform&, float, Action) override { calls.push_back("MoveToPosition"); }
    void MoveToTempPosition(float, Action) override { calls.push_back("MoveToTempPosition"); }
    // Keeps the address and takes no ownership, so a test can check which object was aimed at and
    // not merely that some target was set.
    void SetTarget(ICameraTarget& newTarget) override {
        calls.push_back("SetTarget");
        target = &newTarget;
    }
    void StartLookAtTarget(Engine::Transform&) override { calls.push_back("StartLookAtTarget"); }
    void StopLookAtTarget() override { calls.push_back("StopLookAtTarget"); }

    // Names in order of arrival. Arguments are not recorded, apart from the target, so a test can
    // check the sequence of calls but not their distances or times.
    std::vector<std::string> calls;
    // Null until the first SetTarget. StopLookAtTarget leaves it as it is, so it shows the last
    // target given and not whether the camera is still looking.
    ICameraTarget* target = nullptr;
};

// Plain pointers into objects that the world owns, so copying the rig is cheap and destroying it
// frees nothing. They dangle once the scene is unloaded; a test that reloads has to fill the rig
// again from AddScreens, as the scene loader in RestartTest does.
struct ScreensRig {
    Viewport* viewport = nullptr;
    Wallet* wallet = nullptr;
    RecordingCamera* camera = nullptr;
    UIController* menu = nullptr;
    UIController* control = nullptr;
    UIController* hud = nullptr;
    UIController* loseScreen = nullptr;
    UIController* tutorial = nullptr;
    UIController* upgradeTutorial = nullptr;
    UIController* upgradePanel = nullptr;
    // A bare object without a canvas group: it is switched by its active state, so tests ask
    // ActiveSelf and must not pass it to Shown or Hidden.
    Engine::GameObject* upgradeArrow = nullptr;
    Engine::Button* play = nullptr;
    Engine::Button* restart = nullptr;
    Engine::Button* upgradeClose = nullptr;
    Engine::Text* coins = nullptr;

    // All three properties must agree, and alpha must be exactly 1. The group is used without a
    // null check, so the panel must carry one on its own object, as AddPanel arranges.
    static bool Shown(const UIController* panel) {
        const auto* group = panel->GetComponent<Engine::CanvasGroup>();
        return group->Alpha() == 1.0f && group->Interactable() && group->BlocksRaycasts();
    }
    // Not the negation of Shown: a panel at alpha 0.5, or one at alpha 0 that still blocks
    // raycasts, is neither. Tests therefore state which of the two they expect instead of negating
    // the other.
    static bool Hidden(const UIController* panel) {
        const auto* group = panel->GetComponent<Engine::CanvasGroup>();
        return group->Alpha() == 0.0f && !group->Interactable() && !group->BlocksRaycasts();
    }
};

// A panel with its canvas group, shown as the scene left it.
inline UIController& AddPanel(Engine::World& world, const std::string& name, Engine::Transform& canvas) {
    Engine::GameObject& object = world.CreateObject(name, &canvas);
    object.AddComponent<Engine::CanvasGroup>();
    return object.AddComponent<UIController>();
}

// The button becomes a child of the panel, which is what lets a test expect Click() to return
// false while that panel is hidden.
inline Engine::Button& AddButton(Engine::World& world, const std::string& name, UIController& panel) {
    return world.CreateObject(name, &panel.GetTransform()).AddComponent<Engine::Button>();
}

// Builds the panels and buttons first, then the viewport that refers to them, and the wallet last.
// Viewport::Init is not called here: ViewportTest calls it once its units exist, while RestartTest
// goes without it and calls CreateLosePopUp directly.
inline ScreensRig AddScreens(Engine::World& world) {
    ScreensRig rig;
    Engine::Transform& canvas = world.CreateObject("Canvas").GetTransform();
    rig.menu = &AddPanel(world, "Menu", canvas);
    rig.control = &AddPanel(world, "Control", canvas);
    rig.hud = &AddPanel(world, "Hud", canvas);
    rig.loseScreen = &AddPanel(world, "LosePopUp", canvas);
    rig.tutorial = &AddPanel(world, "Tutorial", canvas);
    rig.upgradeTutorial = &AddPanel(world, "UpgradeTutorial", canvas);
    rig.upgradePanel = &AddPanel(world, "UpgradePanel", canvas);
    rig.upgradeArrow = &world.CreateObject("UpgradeArrow", &canvas);
    // Authored hidden, as the scene does: only the screens show them.
    for (UIController* panel : {rig.tutorial, rig.upgradeTutorial, rig.upgradePanel}) panel->Hide();
    rig.upgradeArrow->SetActive(false);
    rig.play = &AddButton(world, "Play", *rig.menu);
    rig.restart = &AddButton(world, "Restart", *rig.loseScreen);
    rig.upgradeClose = &AddButton(world, "Close", *rig.upgradePanel);
    rig.coins = &world.CreateObject("Coins", &rig.hud->GetTransform()).AddComponent<Engine::Text>();
    rig.camera = &world.CreateObject("MainCamera").AddComponent<RecordingCamera>();

    Engine::GameObject& screens = world.CreateObject("Viewport");
    Viewport& viewport = screens.AddComponent<Viewport>();
    viewport._mainCamera = Engine::Ref<ICamera>(rig.camera);
    viewport._playButton = Engine::Ref<Engine::Button>(rig.play);
    viewport._restartButton = Engine::Ref<Engine::Button>(rig.restart);
    // Just the menu and the two in-game panels go into this list. The lose popup and both
    // tutorials have fields of their own, and the upgrade panel is not wired at all: the viewport
    // meets it as the argument of ShowUpdater and HideUpdater.
    for (UIController* panel : {rig.menu, rig.control, rig.hud}) viewport.uIControllers.emplace_back(panel);
    viewport._coinText = Engine::Ref<Engine::Text>(rig.coins);
    viewport._loseScreen = Engine::Ref<UIController>(rig.loseScreen);
    viewport._tutorial = Engine::Ref<UIController>(rig.tutorial);
    viewport._upgradeTutorial = Engine::Ref<UIController>(rig.upgradeTutorial);
    viewport._upgradeArrowTip = Engine::Ref<Engine::GameObject>(rig.upgradeArrow);
    rig.viewport = &viewport;

    Engine::GameObject& bank = world.CreateObject("Wallet");
    bank.SetTag(Wallet::Tag);
    rig.wallet = &bank.AddComponent<Wallet>();
    // The viewport and the wallet refer to each other, so these links can be made only after both
    // components exist.
    rig.wallet->_viewport = Engine::Ref<Viewport>(viewport);
    viewport._wallet = Engine::Ref<Wallet>(rig.wallet);
    return rig;
}

}  // namespace Vestrel::Game::Testing
