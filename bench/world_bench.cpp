// One engine frame of a busy world: 2,000 objects, each with a frame hook and
// a step routine, and 500 live tweens; and the frame that destroys a crowd of
// objects with running routines at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

struct Busy : Component {
    int updates = 0;
    int steps = 0;
    void Update() override { ++updates; }
    // steps rises only when the routine resumes after NextFrame, so it counts resumptions, while
    // updates counts hook calls. The loop has no exit, so the routine never finishes by itself.
    Routine Run() {
        while (true) {
            co_await NextFrame();
            ++steps;
        }
    }
};

void WorldFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    World world(1);
    std::vector<Busy*> busy;
    for (int i = 0; i < objects; ++i) {
        Busy& component = world.CreateObject("busy").AddComponent<Busy>();
        component.StartRoutine(component.Run());
        busy.push_back(&component);
    }
    for (int i = 0; i < tweens; ++i) {
        // The modulo hands tweens out in turn: with 2000 objects and 500 tweens the first 500
        // objects get one each, and a larger count would wrap to object 0. It needs at least one
        // object.
        Transform& target = busy[static_cast<std::size_t>(i % objects)]->GetTransform();
        // Endless loops keep the tweens live during timing; a single run of 1 s would be over
        // after 200 steps of 0.005 s.
        world.Tweens().Move(target, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // This untimed step keeps first-frame work out of the measured loop.
    world.Step(0.005f);
    for (auto _ : state) world.Step(0.005f);
    state.counters["ns_per_object"] = Bench::TimePerItem(objects);
    state.counters["objects"] = objects;
    state.counters["tweens"] = tweens;
    benchmark::DoNotOptimize(busy.front()->steps);
}

BENCHMARK(WorldFrame)->Args({2000, 500})->Unit(benchmark::kMicrosecond);

void WorldFrameDestroyingAll(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(1);
        std::vector<GameObject*> crowd;
        for (int i = 0; i < objects; ++i) {
            GameObject& object = world->CreateObject("busy");
            Busy& component = object.AddComponent<Busy>();
            component.StartRoutine(component.Run());
            crowd.push_back(&object);
        }
        world->Step(0.005f);
        // Destroy is called while the clock is stopped, so the timed part is just the Step that
        // follows.
        for (GameObject* object : crowd) world->Destroy(*object);
        state.ResumeTiming();
        world->Step(0.005f);
        state.PauseTiming();
        // Tearing down the world is left out of the time as well.
        world.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] = Bench::TimePerItem(objects);
}

BENCHMARK(WorldFrameDestroyingAll)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vestrel::Engine
