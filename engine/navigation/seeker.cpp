/*
 * Looks up the world's navigation grid afresh on each request and passes it the component's node
 * distance; without a grid it builds an error result itself, so the callback takes one type in
 * both cases.
 */
#include "engine/navigation/seeker.h"

#include "engine/navigation/navigation_grid.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

void Seeker::StartPath(Vector3 start, Vector3 end, const Callback& onComplete) {
    NavigationPathPtr result;
    if (NavigationGrid* grid = GetWorld().FindAnyObjectByType<NavigationGrid>()) {
        result = grid->FindPath(start, end, nearestNodeDistance);
    } else {
        result = std::make_shared<NavigationPath>();
        result->startPoint = start;
        result->endPoint = end;
        result->error = true;
        result->errorLog = "There is no navigation grid in the scene.";
    }
    if (onComplete) onComplete(result);
}

}  // namespace Vestrel::Engine
