// How the physics scales with the number of colliders at a constant density:
// one physics step, a sphere overlap and a ground ray cast, in worlds of 40
// to 16,000 colliders. The colliders stand on a lattice filled ring by ring
// from the origin (each lattice point's collider decided by its coordinates
// alone), so the neighbourhood of the origin is the same in every world and a
// query there finds the same colliders however many stand far away. The
// baselines are the plain work beside each: reading every collider's shape
// once, and the exact tests of the colliders a query finds. Beside them,
// hostile worlds against the same counts spread normally, and worlds where
// most colliders stand still (triggers without bodies, as the coins a game
// leaves behind) and a few bodies move among them.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spatial_grid.h"
#include "engine/world/world.h"

namespace {

using namespace Vestrel::Engine;

constexpr float FrameSeconds = 0.02f;
constexpr float Spacing = 2.0f;
constexpr int GroundLayer = 4;
// The dynamic bodies turn back every so many steps, so the density holds.
constexpr int StepsPerSwing = 100;
constexpr float QueryRadius = 5.0f;

std::uint32_t Mix(int i, int j) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ static_cast<std::uint32_t>(j) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// A number in [0, 1) from bits `shift` .. `shift + 7` of `h`.
float Unit(std::uint32_t h, unsigned shift) { return static_cast<float>((h >> shift) & 0xFFu) / 256.0f; }

// The first `count` lattice points, ring by ring about the origin.
std::vector<std::array<int, 2>> RingLattice(int count) {
    std::vector<std::array<int, 2>> points;
    points.push_back({0, 0});
    for (int ring = 1; static_cast<int>(points.size()) < count; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                if (std::abs(i) == ring || std::abs(j) == ring) points.push_back({i, j});
            }
        }
    }
    points.resize(static_cast<std::size_t>(count));
    return points;
}

struct Scene {
    World world{5};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> moving;
    int steps = 0;

    explicit Scene(int count) {
        GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(GroundLayer);
        ground.GetTransform().SetPosition({0, -1.5f, 0});
        colliders.push_back(&ground.AddComponent<BoxCollider>(Vector3{100000, 1, 100000}));
        for (const auto& [i, j] : RingLattice(count - 1)) {
            const std::uint32_t h = Mix(i, j);
            GameObject& object = world.CreateObject("Thing");
            object.SetLayer(static_cast<int>(h & 3u));
            object.GetTransform().SetPosition({static_cast<float>(i) * Spacing + Unit(h, 8) - 0.5f, 0,
                                               static_cast<float>(j) * Spacing + Unit(h, 16) - 0.5f});
            object.GetTransform().SetRotation(Quaternion::Euler(0, Unit(h, 24) * 360.0f, 0));
            const std::uint32_t kind = (h >> 2) % 8u;
            if (kind < 5) {
                colliders.push_back(&object.AddComponent<SphereCollider>(0.3f + 0.4f * Unit(h, 12)));
            } else if (kind < 7) {
                const float side = 0.6f + 0.8f * Unit(h, 20);
                colliders.push_back(&object.AddComponent<BoxCollider>(Vector3{side, 1.0f, side * 0.7f}));
            } else {
                auto& zone = object.AddComponent<SphereCollider>(1.5f);
                zone.SetIsTrigger(true);
                colliders.push_back(&zone);
            }
            const std::uint32_t body = (h >> 5) % 4u;
            if (body == 0) {
                auto& rigidbody = object.AddComponent<Rigidbody>();
                rigidbody.SetVelocity({Unit(h, 4) * 2.0f - 1.0f, 0, Unit(h, 14) * 2.0f - 1.0f});
                moving.push_back(&rigidbody);
            } else if (body == 1) {
                object.AddComponent<Rigidbody>().SetIsKinematic(true);
            }
        }
        physics.Layers().IgnoreLayerCollision(2, 3);
        for (int i = 0; i < 5; ++i) Step();
    }

    void Step() {
        if (++steps % StepsPerSwing == 0) {
            for (Rigidbody* body : moving) body->SetVelocity(body->Velocity() * -1.0f);
        }
        physics.Step(FrameSeconds);
    }
};

// Query points about the origin, inside the neighbourhood every world shares.
std::vector<Vector3> QueryPoints() {
    std::vector<Vector3> points;
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) points.push_back({static_cast<float>(i) * 1.3f, 0, static_cast<float>(j) * 1.3f});
    }
    return points;
}

void PhysicsScaleStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    state.counters["ns_per_collider"] = Vestrel::Bench::TimePerItem(static_cast<double>(scene.colliders.size()));
    state.counters["contacts"] = static_cast<double>(scene.physics.Contacts().size());
}

// Every collider's shape read once: the least a step that looks at every
// collider can cost.
void PhysicsScaleStepBaseline(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Collider* collider : scene.colliders) sum += collider->GetWorldShape().GetBounds().max.x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_collider"] = Vestrel::Bench::TimePerItem(static_cast<double>(scene.colliders.size()));
}

void PhysicsScaleOverlapSphere(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = QueryPoints();
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Vector3& point : points) found += scene.physics.OverlapSphere(point, QueryRadius).size();
    }
    state.counters["ns_per_query"] = Vestrel::Bench::TimePerItem(static_cast<double>(points.size()));
    state.counters["found_per_query"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * points.size());
}

// The exact sphere tests of the colliders near the query points, from a
// list made beforehand: what a query costs that visits only its neighbours.
void PhysicsScaleOverlapSphereBaseline(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = QueryPoints();
    std::vector<std::vector<WorldShape>> near(points.size());
    for (std::size_t p = 0; p < points.size(); ++p) {
        const Aabb reach = WorldShape::Sphere(points[p], QueryRadius).GetBounds();
        for (const Collider* collider : scene.colliders) {
            const WorldShape shape = collider->GetWorldShape();
            if (shape.GetBounds().Intersects(reach)) near[p].push_back(shape);
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (std::size_t p = 0; p < points.size(); ++p) {
            for (const WorldShape& shape : near[p]) found += ShapeOverlapsSphere(shape, points[p], QueryRadius) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["ns_per_query"] = Vestrel::Bench::TimePerItem(static_cast<double>(points.size()));
}

// A steering agent's ground ray: down from a metre above, two metres long.
void PhysicsScaleRaycast(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = QueryPoints();
    float distances = 0.0f;
    for (auto _ : state) {
        for (const Vector3& point : points) {
            if (const auto hit = scene.physics.Raycast(point + Vector3{0, 1, 0}, Vector3::Down(), 2.0f)) {
                distances += hit->distance;
            }
        }
    }
    benchmark::DoNotOptimize(distances);
    state.counters["ns_per_ray"] = Vestrel::Bench::TimePerItem(static_cast<double>(points.size()));
}

// 40 to 160 colliders are worlds the size of the game's, whose grid is one
// cell swept along an axis.
void Colliders(benchmark::internal::Benchmark* b, std::initializer_list<int> counts) {
    for (const int count : counts) b->Arg(count);
    b->ArgNames({"colliders"})->Unit(benchmark::kMicrosecond);
}
void StepSizes(benchmark::internal::Benchmark* b) { Colliders(b, {40, 80, 160, 250, 1000, 4000, 16000}); }
void QuerySizes(benchmark::internal::Benchmark* b) { Colliders(b, {40, 160, 250, 16000}); }

// Hostile layouts beside the same number of colliders spread normally: far
// colliders strewn over +-1e30 on every axis (the lattice scene's kinds and
// bodies, moved out there), static colliders without bodies stacked at one
// point, and a world of mixed sizes (60% of radius 0.01, 40% of radius 0.43)
// beside one of radius 0.43 only, both on a lattice of spacing 1. One frame
// (one physics step), an overlap query where no collider stands, and the
// grid alone over the mixed world.
enum class Layout { Spread, Far, StaticSpread, Stacked, Uniform, Mixed };

// A number in [-1, 1) from all the bits of `h`.
float Signed(std::uint32_t h) { return static_cast<float>(static_cast<double>(h) / 2147483648.0 - 1.0); }

struct HostileScene {
    World world{5};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    Vector3 empty;

    HostileScene(Layout layout, int count) {
        const bool lattice1 = layout == Layout::Uniform || layout == Layout::Mixed;
        empty = layout == Layout::Far ? Vector3{0, 0, 0}
                : layout == Layout::Stacked ? Vector3{50, 0, 0}
                                            : Vector3{0, 50, 0};
        for (const auto& [i, j] : RingLattice(count)) {
            const std::uint32_t h = Mix(i, j);
            GameObject& object = world.CreateObject("Thing");
            Transform& transform = object.GetTransform();
            const float spacing = lattice1 ? 1.0f : Spacing;
            transform.SetPosition({static_cast<float>(i) * spacing, 0, static_cast<float>(j) * spacing});
            if (layout == Layout::Far) {
                transform.SetPosition(Vector3{Signed(Mix(i, j + 1'000'003)), Signed(Mix(i + 1'000'003, j)),
                                              Signed(Mix(j, i + 2'000'003))} *
                                      1e30f);
            }
            if (layout == Layout::Stacked) transform.SetPosition({0.5f, 0.25f, -0.5f});
            if (lattice1) {
                const bool tiny = layout == Layout::Mixed && h % 10u < 6u;
                object.AddComponent<SphereCollider>(tiny ? 0.01f : 0.43f);
                continue;
            }
            if (layout == Layout::StaticSpread || layout == Layout::Stacked) {
                object.AddComponent<SphereCollider>(0.5f);
                continue;
            }
            object.SetLayer(static_cast<int>(h & 3u));
            auto& sphere = object.AddComponent<SphereCollider>(0.3f + 0.4f * Unit(h, 12));
            sphere.SetIsTrigger((h >> 2) % 8u == 7u);
            const std::uint32_t body = (h >> 5) % 4u;
            if (body == 0) {
                object.AddComponent<Rigidbody>().SetVelocity({Unit(h, 4) * 2.0f - 1.0f, 0, Unit(h, 14) * 2.0f - 1.0f});
            } else if (body == 1) {
                object.AddComponent<Rigidbody>().SetIsKinematic(true);
            }
        }
        world.Step(FrameSeconds);
    }
};

void PhysicsHostileFrame(benchmark::State& state, Layout layout) {
    HostileScene scene(layout, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.Step(FrameSeconds);
    state.counters["ns_per_collider"] = Vestrel::Bench::TimePerItem(static_cast<double>(state.range(0)));
    state.counters["contacts"] = static_cast<double>(scene.physics.Contacts().size());
}

void PhysicsHostileEmptyQuery(benchmark::State& state, Layout layout) {
    HostileScene scene(layout, static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) found += scene.physics.OverlapSphere(scene.empty, 1.0f).size();
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
}

// The grid alone over the mixed world's bounds (or the uniform one's): its
// build time and its own memory per box.
void PhysicsHostileGridBuild(benchmark::State& state, Layout layout) {
    HostileScene scene(layout, static_cast<int>(state.range(0)));
    std::vector<Aabb> bounds;
    for (const Collider* collider : scene.world.FindObjectsByType<Collider>()) {
        bounds.push_back(collider->GetWorldShape().GetBounds());
    }
    SpatialGrid grid;
    for (auto _ : state) grid.Build(bounds.size(), [&](std::size_t i) { return bounds[i]; });
    state.counters["bytes_per_box"] = static_cast<double>(grid.AllocatedBytes()) / static_cast<double>(bounds.size());
}

void FarSizes(benchmark::internal::Benchmark* b) { Colliders(b, {1000, 8000, 32000}); }
void StackedSizes(benchmark::internal::Benchmark* b) { Colliders(b, {1000, 16000}); }
void MixedSizes(benchmark::internal::Benchmark* b) { Colliders(b, {100'000}); }

BENCHMARK_CAPTURE(PhysicsHostileFrame, spread, Layout::Spread)->Apply(FarSizes);
BENCHMARK_CAPTURE(PhysicsHostileFrame, far, Layout::Far)->Apply(FarSizes);
BENCHMARK_CAPTURE(PhysicsHostileFrame, static_spread, Layout::StaticSpread)->Apply(StackedSizes);
BENCHMARK_CAPTURE(PhysicsHostileFrame, stacked, Layout::Stacked)->Apply(StackedSizes);
BENCHMARK_CAPTURE(PhysicsHostileFrame, uniform, Layout::Uniform)->Apply(MixedSizes);
BENCHMARK_CAPTURE(PhysicsHostileFrame, mixed, Layout::Mixed)->Apply(MixedSizes);
BENCHMARK_CAPTURE(PhysicsHostileGridBuild, uniform, Layout::Uniform)->Apply(MixedSizes);
BENCHMARK_CAPTURE(PhysicsHostileGridBuild, mixed, Layout::Mixed)->Apply(MixedSizes);
BENCHMARK_CAPTURE(PhysicsHostileEmptyQuery, spread, Layout::Spread)->Apply(FarSizes);
BENCHMARK_CAPTURE(PhysicsHostileEmptyQuery, far, Layout::Far)->Apply(FarSizes);
BENCHMARK_CAPTURE(PhysicsHostileEmptyQuery, static_spread, Layout::StaticSpread)->Apply(StackedSizes);
BENCHMARK_CAPTURE(PhysicsHostileEmptyQuery, stacked, Layout::Stacked)->Apply(StackedSizes);
BENCHMARK_CAPTURE(PhysicsHostileEmptyQuery, uniform, Layout::Uniform)->Apply(MixedSizes);
BENCHMARK_CAPTURE(PhysicsHostileEmptyQuery, mixed, Layout::Mixed)->Apply(MixedSizes);

// Standing triggers without bodies on a lattice ring by ring from the
// origin, on a layer that touches only the moving bodies' (as coins touch
// only the player's side), and bodies that move among the nearest of them,
// turning back every so many steps. A step, and a frame's worth of queries
// about the movers (an overlap sphere from each of 11 of them, on their
// layer, as target finders do), beside the same counts of moving bodies
// with fewer standing.
constexpr int StandingLayer = 6;
constexpr int MovingLayer = 7;

struct StandingScene {
    World world{5};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    std::vector<Rigidbody*> moving;
    int steps = 0;

    StandingScene(int standing, int movers) {
        for (const auto& [i, j] : RingLattice(standing)) {
            GameObject& object = world.CreateObject("Standing");
            object.SetLayer(StandingLayer);
            object.GetTransform().SetPosition({static_cast<float>(i) * Spacing, 0, static_cast<float>(j) * Spacing});
            object.AddComponent<SphereCollider>(0.6f).SetIsTrigger(true);
        }
        // At one density whatever their number.
        const float side = 20.0f * std::sqrt(static_cast<float>(movers) / 30.0f);
        for (int m = 0; m < movers; ++m) {
            const std::uint32_t h = Mix(m, -m);
            GameObject& object = world.CreateObject("Moving");
            object.SetLayer(MovingLayer);
            object.GetTransform().SetPosition({(Unit(h, 0) - 0.5f) * side, 0, (Unit(h, 8) - 0.5f) * side});
            object.AddComponent<SphereCollider>(1.0f);
            auto& body = object.AddComponent<Rigidbody>();
            body.SetIsKinematic(m % 3 == 0);
            body.SetVelocity({Unit(h, 16) * 4.0f - 2.0f, 0, Unit(h, 24) * 4.0f - 2.0f});
            moving.push_back(&body);
        }
        physics.Layers().IgnoreLayerCollision(StandingLayer, StandingLayer);
        for (int i = 0; i < 5; ++i) Step();
    }

    void Step() {
        if (++steps % StepsPerSwing == 0) {
            for (Rigidbody* body : moving) body->SetVelocity(body->Velocity() * -1.0f);
        }
        // The kinematic ones are moved by hand, as a game moves its units.
        for (Rigidbody* body : moving) {
            if (!body->IsKinematic()) continue;
            Transform& transform = body->GetTransform();
            transform.SetPosition(transform.Position() + body->Velocity() * FrameSeconds);
        }
        physics.Step(FrameSeconds);
    }
};

void PhysicsStandingStep(benchmark::State& state) {
    StandingScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.Step();
    state.counters["ns_per_moving"] = Vestrel::Bench::TimePerItem(static_cast<double>(state.range(1)));
    state.counters["contacts"] = static_cast<double>(scene.physics.Contacts().size());
}

void PhysicsStandingQueries(benchmark::State& state) {
    StandingScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    constexpr std::size_t Finders = 11;
    std::size_t found = 0;
    for (auto _ : state) {
        scene.Step();
        for (std::size_t f = 0; f < Finders && f < scene.moving.size(); ++f) {
            found += scene.physics.OverlapSphere(scene.moving[f]->GetTransform().Position(), 16.0f, 1u << MovingLayer).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["ns_per_moving"] = Vestrel::Bench::TimePerItem(static_cast<double>(state.range(1)));
}

void StandingSizes(benchmark::internal::Benchmark* b) {
    for (const int standing : {0, 1000, 16000}) {
        for (const int movers : {30, 300}) b->Args({standing, movers});
    }
    b->ArgNames({"standing", "moving"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PhysicsStandingStep)->Apply(StandingSizes);
BENCHMARK(PhysicsStandingQueries)->Apply(StandingSizes);

BENCHMARK(PhysicsScaleStep)->Apply(StepSizes);
BENCHMARK(PhysicsScaleStepBaseline)->Apply(StepSizes);
BENCHMARK(PhysicsScaleOverlapSphere)->Apply(QuerySizes);
BENCHMARK(PhysicsScaleOverlapSphereBaseline)->Apply(QuerySizes);
BENCHMARK(PhysicsScaleRaycast)->Apply(QuerySizes);

}  // namespace
