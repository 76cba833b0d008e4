/*
 * Builds the UI as one object tree under a single canvas and returns refs to the parts that the
 * other builders and the scene connect to. BuildScreens makes the canvas and its Viewport first,
 * because the upgrade panels made last keep a ref to that Viewport. Each helper builds one
 * subtree, fills in its component's fields and returns the component for the caller to store. The
 * camera must exist beforehand, as the viewport and both upgraders refer to it.
 */
#include "app/scene/screens_builder.h"

#include <array>

#include "app/scene/scene_kit.h"
#include "app/scene/scene_names.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace Vestrel::Scene {

using namespace Game;

namespace {

// The texts and the buy button get the same names in every row, so a lookup by name has to start
// from the row, not from the panel or the canvas. The index must be the track of the field in
// which the caller stores the row.
Upgrate& AddRow(Engine::GameObject& panel, const char* name, std::int32_t index) {
    Engine::GameObject& object = Child(panel, name);
    auto& row = object.AddComponent<Upgrate>();
    row._levelText = Engine::Ref<Engine::Text>(AddText(object, Names::LevelText));
    row._priceText = Engine::Ref<Engine::Text>(AddText(object, Names::PriceText));
    row._button = Engine::Ref<Engine::Button>(AddButton(object, Names::BuyButton));
    row.Index = index;
    return row;
}

// The Upgrader sits on the panel's own object, beside its controller. Both panels get the same
// scales and top level; only the name and the save key differ. _cameraPosition is left unset here,
// and BuildBarge sets it on the upgrader it is given.
Upgrader& AddUpgradePanel(Engine::GameObject& canvas, const char* name, const char* saveKey,
                          const SceneTunables& tunables, Viewport& viewport, MainCamera& camera) {
    UIController& panel = AddPanel(canvas, name);
    Engine::GameObject& object = panel.GetGameObject();
    auto& upgrader = object.AddComponent<Upgrader>();
    upgrader._viewport = Engine::Ref<Viewport>(viewport);
    upgrader._upgratesHealth = Engine::Ref<Upgrate>(AddRow(object, Names::HealthRow, Upgrader::HealthTrack));
    upgrader._upgratesSpeed = Engine::Ref<Upgrate>(AddRow(object, Names::SpeedRow, Upgrader::SpeedTrack));
    upgrader._upgratesDamage = Engine::Ref<Upgrate>(AddRow(object, Names::DamageRow, Upgrader::DamageTrack));
    upgrader._close = Engine::Ref<Engine::Button>(AddButton(object, Names::CloseButton));
    upgrader._uIController = Engine::Ref<UIController>(panel);
    upgrader._mainCamera = Engine::Ref<MainCamera>(camera);
    upgrader._healthScale = tunables.healthScale;
    upgrader._speedScale = tunables.speedScale;
    upgrader._damageScale = tunables.damageScale;
    upgrader._maxLevel = tunables.maxUpgradeLevel;
    upgrader._saveKey = saveKey;
    panel.Hide();
    return upgrader;
}

ProgressBar& AddProgressBar(Engine::GameObject& panel) {
    Engine::GameObject& object = Child(panel, Names::ProgressBar);
    auto& bar = object.AddComponent<ProgressBar>();
    bar._slider = Engine::Ref<Engine::Slider>(object.AddComponent<Engine::Slider>());
    bar._complitedColor = Engine::Color::White();
    bar._enemyColor = Engine::Color::Red();
    // Entry i of _points and entry i of _pointsRect come from the same mark object, so the two
    // lists must grow together. The count is fixed, giving Mark0 to Mark3.
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject& mark = Child(object, "Mark" + std::to_string(i));
        bar._points.emplace_back(mark.AddComponent<Engine::Image>());
        bar._pointsRect.emplace_back(mark.AddComponent<Engine::RectTransform>());
    }
    return bar;
}

}  // namespace

Screens BuildScreens(Engine::World& world, const SceneTunables& tunables, MainCamera& camera) {
    Engine::GameObject& canvas = world.CreateObject(Names::Viewport);
    auto& viewport = canvas.AddComponent<Viewport>();
    viewport._mainCamera = Engine::Ref<ICamera>(camera);
    UIController& menu = AddPanel(canvas, Names::MenuPanel);
    viewport._playButton = Engine::Ref<Engine::Button>(AddButton(menu.GetGameObject(), Names::PlayButton));
    UIController& control = AddPanel(canvas, Names::ControlPanel);
    auto& joystick = Child(control.GetGameObject(), Names::Joystick).AddComponent<Engine::Joystick>();
    UIController& game = AddPanel(canvas, Names::GamePanel);
    viewport._coinText = Engine::Ref<Engine::Text>(AddText(game.GetGameObject(), Names::CoinText));
    ProgressBar& progressBar = AddProgressBar(game.GetGameObject());
    // The order is menu, control, game. The lose panel, the tutorials and the upgrade panels stay
    // out of this list and are held by refs of their own.
    viewport.uIControllers = {Engine::Ref<UIController>(menu), Engine::Ref<UIController>(control),
                              Engine::Ref<UIController>(game)};
    viewport._popUpContainer = Engine::Ref<Engine::GameObject>(Child(canvas, "PopUps"));
    // The lose panel hangs under the pop-up container, so the container has to be stored first.
    UIController& lose = AddPanel(*viewport._popUpContainer, Names::LosePanel);
    viewport._restartButton = Engine::Ref<Engine::Button>(AddButton(lose.GetGameObject(), Names::RestartButton));
    viewport._loseScreen = Engine::Ref<UIController>(lose);
    viewport._tutorial = Engine::Ref<UIController>(AddPanel(canvas, "TutorialPanel"));
    viewport._upgradeTutorial = Engine::Ref<UIController>(AddPanel(canvas, "UpgradeTutorialPanel"));
    viewport._upgradeArrowTip = Engine::Ref<Engine::GameObject>(Child(canvas, "UpgradeArrowTip"));
    // The tutorials and the arrow show only when the game shows them.
    viewport._tutorial->Hide();
    viewport._upgradeTutorial->Hide();
    viewport._upgradeArrowTip->SetActive(false);

    Screens screens;
    screens.viewport = &viewport;
    screens.joystick = &joystick;
    screens.progressBar = &progressBar;
    screens.bargeUpgrader = &AddUpgradePanel(canvas, Names::BargeUpgradePanel, "Barge", tunables, viewport, camera);
    screens.boatUpgrader = &AddUpgradePanel(canvas, Names::BoatUpgradePanel, "Player", tunables, viewport, camera);
    return screens;
}

}  // namespace Vestrel::Scene
