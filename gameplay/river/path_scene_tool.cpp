/*
 * Reports a tool's destruction to onDestroyed, if a listener is set.
 */
#include "gameplay/river/path_scene_tool.h"

namespace Vestrel::Game {

void PathSceneTool::OnDestroy() {
    if (onDestroyed) onDestroyed();
}

}  // namespace Vestrel::Game
