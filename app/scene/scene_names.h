// The names of the default scene's objects that the bot and the tests look
// for: buttons, panels, rows, zones and the main units.
#pragma once

namespace Vestrel::Scene::Names {

// Units and managers.
inline constexpr const char* Boat = "Boat";
inline constexpr const char* Barge = "Barge";
inline constexpr const char* Helicopter = "Helicopter";
inline constexpr const char* Enviroment = "Enviroment";
inline constexpr const char* Wallet = "Wallet";
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* Enterpoint = "Enterpoint";
inline constexpr const char* Navigation = "Navigation";
inline constexpr const char* BargePath = "BargePath";
inline constexpr const char* Road = "Road";
inline constexpr const char* ObjectPool = "ObjectPool";
inline constexpr const char* Joystick = "Joystick";

// Screens.
inline constexpr const char* Viewport = "Viewport";
inline constexpr const char* MenuPanel = "MenuPanel";
inline constexpr const char* ControlPanel = "ControlPanel";
inline constexpr const char* GamePanel = "GamePanel";
inline constexpr const char* LosePanel = "LosePanel";
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* RestartButton = "RestartButton";
inline constexpr const char* CoinText = "CoinText";
inline constexpr const char* ProgressBar = "ProgressBar";
// The two upgrade panels, each with three rows and a close button.
inline constexpr const char* BargeUpgradePanel = "BargeUpgradePanel";
inline constexpr const char* BoatUpgradePanel = "BoatUpgradePanel";
inline constexpr const char* HealthRow = "HealthRow";
inline constexpr const char* SpeedRow = "SpeedRow";
inline constexpr const char* DamageRow = "DamageRow";
inline constexpr const char* BuyButton = "BuyButton";
inline constexpr const char* LevelText = "LevelText";
inline constexpr const char* PriceText = "PriceText";
inline constexpr const char* CloseButton = "CloseButton";

// Zones: per piece the two gate zones and the upgrade station's zone; the
// barge carries its own upgrade zone; one layout has a helicopter zone.
inline constexpr const char* EntryGateZone = "EntryGateZone";
inline constexpr const char* ExitGateZone = "ExitGateZone";
inline constexpr const char* UpgradeStationZone = "UpgradeStationZone";
inline constexpr const char* BargeUpgradeZone = "BargeUpgradeZone";
inline constexpr const char* HelicopterZone = "HelicopterZone";

// Piece parts.
inline constexpr const char* Piece = "LevelPiece";
inline constexpr const char* Army = "RedArmy";
inline constexpr const char* Base = "Base";

}  // namespace Vestrel::Scene::Names
