// How the physics scales with the number of colliders at a constant density:
// one physics step, a sphere overlap and a ground ray cast, in worlds of 40
// to 16,000 colliders. The colliders stand on a lattice filled ring by ring
// from the origin (each lattice point's collider decided by its coordinates
// alone), so the neighbourhood of the origin is the same in every world and a
// query there finds the same colliders however many stand far away. The
// baselines are the plain work beside each: reading every collider's shape
// once, and the exact tests of the colliders a query finds.
#include <benchmark/benchmark.h>

#include <array>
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

BENCHMARK(PhysicsScaleStep)->Apply(StepSizes);
BENCHMARK(PhysicsScaleStepBaseline)->Apply(StepSizes);
BENCHMARK(PhysicsScaleOverlapSphere)->Apply(QuerySizes);
BENCHMARK(PhysicsScaleOverlapSphereBaseline)->Apply(QuerySizes);
BENCHMARK(PhysicsScaleRaycast)->Apply(QuerySizes);

}  // namespace
