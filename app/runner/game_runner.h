// One run of the game: opens the store and the journal, builds the world
// from the seed with the default scene and the bot, steps fixed frames until
// the levels are completed, the limit is reached, a stop signal arrives or a
// write fails, and prints progress lines and the summary.
#pragma once

#include <functional>
#include <ostream>

#include "app/runner/exit_status.h"
#include "app/runner/runner_options.h"
#include "app/scene/scene_tunables.h"
#include "engine/world/world.h"

namespace Vestrel::Runner {

// Called after every frame with the world, for a test or a check to look at it.
using FrameWatcher = std::function<void(Engine::World&)>;

// Plays one run; returns its exit status. Progress and the summary go to
// `out`, errors and the wall-clock figures to `err`.
int RunGame(const RunnerOptions& options, std::ostream& out, std::ostream& err,
            const Scene::SceneTunables& tunables = {}, const FrameWatcher& watcher = {});

}  // namespace Vestrel::Runner
