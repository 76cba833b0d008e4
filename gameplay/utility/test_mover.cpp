/*
 * Turns the input axes into a per-frame step on the object's local x and z, leaving local y alone.
 */
#include "gameplay/utility/test_mover.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void TestMover::Update() {
    Engine::World& world = GetWorld();
    float h = world.Input().GetAxis("Horizontal");
    float v = world.Input().GetAxis("Vertical");
    float dt = world.Time().DeltaTime();
    // The axes are not normalised together: both at 1 with speed 1 give about 1.41 units per
    // second.
    GetTransform().Translate({h * speed * dt, 0.0f, v * speed * dt}, Engine::Space::Self);
}

}  // namespace Vestrel::Game
