// The level piece template and the four army layouts of the default scene.
//
// A piece is 240 long on +z: back anchor at z 0, top anchor at z 240, the
// river banks as obstacle colliders either side, the base at its end (entry
// gates, exit gates) with two gate zones bound to its Base that hide
// themselves, an upgrade-station zone beside the barge's waiting point, the
// station's camera post and a helipad.
//
// A layout holds three groups at rising z, the barge's way (five waypoints
// and a base point inside the base) and, in layout 2, a helicopter station
// with its zone. Placement keeps the constraints of the level chain: nothing
// reaches the start, and while the barge waits before a base the next
// piece's group 1 is out of its trigger distance and out of the boat's
// reach (tether plus gun range).
#pragma once

#include <vector>

#include "app/scene/scene_tunables.h"
#include "engine/math/vector3.h"
#include "engine/world/object_template.h"

namespace Vestrel::Scene {

// Local z of the piece's parts.
inline constexpr float PieceLength = 240.0f;
inline constexpr float BargeWaitZ = 212.0f;
inline constexpr float BasePointZ = 228.0f;
inline constexpr float EntryZoneZ = 196.0f;
// More than 2 s past the entry zone at the fastest upgraded boat speed.
inline constexpr float ExitZoneZ = 234.0f;
inline constexpr Engine::Vector3 StationZonePosition{14.0f, 0.0f, 200.0f};
inline constexpr Engine::Vector3 StationCameraPost{0.0f, 30.0f, 180.0f};
// Beyond the right bank (x 24 to 30): parked 7.5 below it, the helicopter's
// gun reaches no water.
inline constexpr Engine::Vector3 HelipadPosition{48.0f, 0.0f, 60.0f};

Engine::ObjectTemplate PieceTemplate(const SceneTunables& tunables);
std::vector<Engine::ObjectTemplate> ArmyLayouts(const SceneTunables& tunables);

}  // namespace Vestrel::Scene
