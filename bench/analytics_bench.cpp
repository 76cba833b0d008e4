// One level event end to end: Analytics::TrackEvent(startLevel) with its
// progression event, its named report, its debug line and its flush, every
// SDK call written and flushed as a JSON line to a file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "analytics/analytics.h"
#include "bench/bench_support.h"
#include "engine/world/world.h"

namespace Vestrel::Game {
namespace {

void TrackStartLevelIntoJsonLines(benchmark::State& state) {
    Engine::World world(1);
    Analytics* analytics = nullptr;
    world.RegisterScene(0, "Game", [&analytics](Engine::World& w) {
        AppMerticaEvents& events = w.CreateObject("AppMerticaEvents").AddComponent<AppMerticaEvents>();
        analytics = &w.CreateObject("Analytics").AddComponent<Analytics>();
        analytics->_appMerticaEvents = Engine::Ref<AppMerticaEvents>(events);
    });
    world.LoadScene(0);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vestrel_analytics_bench_" + std::to_string(::getpid()) + ".jsonl");
    Engine::SdkJournal& journal = world.Sdk().Journal();
    journal.SetKeepInMemory(false);
    journal.WriteTo(path);
    int level = 0;
    for (auto _ : state) analytics->TrackEvent(EventType::startLevel, level++ & 1023);
    journal.StopWriting();
    std::filesystem::remove(path);
    state.counters["time_per_call"] = Bench::TimePerItem(1);
}

BENCHMARK(TrackStartLevelIntoJsonLines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vestrel::Game
