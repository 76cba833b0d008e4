// One engine frame of a busy world: 2,000 objects, each with a frame hook and
// a step routine, and 500 live tweens; the frame that destroys a crowd of
// objects with running routines at once; and the frame and the look-ups by
// type of a world that keeps what a long run leaves behind, which should cost
// the same however much is kept.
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

// What a long run keeps: per kept unit, a deactivated object holding the type
// looked up (a collected coin) and an active one with a component that has
// no frame hook (a coin still waiting), beside 200 busy objects and 50
// active holders of the type.
struct Looked : Component {};
struct Waiting : Component {};

struct KeptWorld {
    static constexpr int BusyObjects = 200;
    static constexpr int LiveHolders = 50;

    explicit KeptWorld(int kept) {
        for (int i = 0; i < kept; ++i) {
            world.CreateObject("collected").AddComponent<Looked>();
            world.CreateObject("waiting").AddComponent<Waiting>();
        }
        for (GameObject* object : world.RootObjects()) {
            if (object->Name() == "collected") object->SetActive(false);
        }
        for (int i = 0; i < BusyObjects; ++i) world.CreateObject("busy").AddComponent<Busy>();
        for (int i = 0; i < LiveHolders; ++i) world.CreateObject("holder").AddComponent<Looked>();
        world.Step(0.005f);
    }
    World world{1};
};

void WorldFrameKeepingLeftovers(benchmark::State& state) {
    KeptWorld kept(static_cast<int>(state.range(0)));
    for (auto _ : state) kept.world.Step(0.005f);
    state.counters["kept"] = static_cast<double>(state.range(0));
}

BENCHMARK(WorldFrameKeepingLeftovers)->Arg(0)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void WorldLookUpByTypeKeepingLeftovers(benchmark::State& state) {
    KeptWorld kept(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<Looked*> found = kept.world.FindObjectsByType<Looked>();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["ns_per_live_holder"] = Bench::TimePerItem(KeptWorld::LiveHolders);
    state.counters["kept"] = static_cast<double>(state.range(0));
}

BENCHMARK(WorldLookUpByTypeKeepingLeftovers)->Arg(0)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vestrel::Engine
