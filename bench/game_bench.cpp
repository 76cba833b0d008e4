// The game as its runner plays it: the default scene with the bot, from the
// play button to the start of the next level, in frames of 1/60 s. Counters:
// simulated seconds per wall second (the "x real time" of a run) and the
// time per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/bot/bot_player.h"
#include "app/scene/default_scene.h"
#include "bench_support.h"
#include "engine/world/world.h"
#include "gameplay/level/stored_level.h"

namespace {

using namespace Vestrel;

constexpr float FrameSeconds = 1.0f / 60.0f;
// A level the bot does not finish in this long stops the benchmark with an error.
constexpr std::int64_t MostFramesPerLevel = 60 * 600;

void BM_GameLevelWithBot(benchmark::State& state) {
    std::int64_t frames = 0;
    double simulatedSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>(1);
        Engine::GameObject& botObject = world->CreateObject("Bot");
        world->DontDestroyOnLoad(botObject);
        botObject.AddComponent<Bot::BotPlayer>().Configure(1, {});
        Scene::RegisterDefaultScene(*world);
        world->LoadScene(Scene::DefaultSceneIndex);
        const std::int32_t startLevel = Game::StoredLevel(*world);
        state.ResumeTiming();
        std::int64_t levelFrames = 0;
        while (Game::StoredLevel(*world) == startLevel && levelFrames < MostFramesPerLevel) {
            world->Step(FrameSeconds);
            ++levelFrames;
        }
        state.PauseTiming();
        if (levelFrames == MostFramesPerLevel) state.SkipWithError("the bot did not finish the level");
        frames += levelFrames;
        simulatedSeconds += static_cast<double>(levelFrames) * FrameSeconds;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameLevelWithBot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
