// Generating a level piece in the default scene: the piece and its army
// instantiated and armed, the barge's path and the road with its mesh
// extended, the oldest piece dropped, and the navigation grid (60 x 720)
// rescanned. The 0.1 s the grid waits before its own rescan runs untimed.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/scene/default_scene.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/world/world.h"
#include "gameplay/level/enviroment.h"

namespace {

using namespace Vestrel;

constexpr float Frame = 0.02f;

void BM_GeneratePieceInDefaultScene(benchmark::State& state) {
    Engine::World world;
    Scene::RegisterDefaultScene(world);
    world.LoadScene(Scene::DefaultSceneIndex);
    world.Step(Frame);
    Game::Enviroment& enviroment = *Scene::FindSceneObjects(world).enviroment;
    Engine::NavigationGrid& grid = *enviroment._navigationGrid;
    std::int32_t level = 1;
    for (auto _ : state) {
        enviroment.GenerateLevel(level++);
        grid.Scan();
        state.PauseTiming();
        for (int i = 0; i < 6; ++i) world.Step(Frame);
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_GeneratePieceInDefaultScene)->Unit(benchmark::kMillisecond);

}  // namespace
