// The physics world's indexed contacts, hooks and queries against a scan of
// every collider: random scenes of spheres and boxes of every size (huge,
// reaching to infinity, not finite), triggers, layers and masks, disabled and
// inactive colliders, compound bodies and moving bodies, over several steps;
// scenes with many colliders far out, stacked at one point or of two sizes
// far apart; and scenes where most colliders stand still for many steps while
// a few move, come and go, are toggled, change layer, trigger flag, size,
// body or parent, or have a parent moved, checked at every step.
// The scan builds each collider's state from the public API and runs the
// same contact and shape tests as the physics, pair by pair and collider by
// collider in serial order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/log_sink.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_finder.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spatial_grid.h"
#include "engine/world/world.h"
#include "tests/engine/physics/contact_recorder.h"

namespace Vestrel::Engine {
namespace {

// The same step length goes to physics.Step and to Scan, which turns a velocity into a motion with
// it. If the two differed, the swept bounds of the scan would no longer match the step it is
// compared with.
constexpr float StepSeconds = 0.02f;
// Half the side of the square that objects are placed in: x and z run from -25 to 25, close enough
// together for many contacts.
constexpr float Field = 25.0f;
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Largest = std::numeric_limits<float>::max();
// Objects get layers 0 to 5, and RandomMask draws its bits from the same range, so a drawn mask
// concerns layers in use.
constexpr int Layers = 6;
// Scenes per case: a few in the regular run; the long check builds this file
// again with many more.
#ifndef VESTREL_SCAN_SCENES_PER_CASE
#define VESTREL_SCAN_SCENES_PER_CASE 4
#endif
constexpr std::uint32_t ScenesPerCase = VESTREL_SCAN_SCENES_PER_CASE;

// Draws come straight from mt19937, whose output the standard fixes, and not from the library's
// distributions, whose results may differ between libraries. The seed in a failure message is
// enough to repeat the run in the same build.
class Random {
public:
    explicit Random(std::uint32_t seed) : _engine(seed) {}
    // The top 24 bits of a draw fit a float exactly, so dividing by 2^24 gives a fraction below 1:
    // bits of 8388608 give 0.5, and Between(-25, 25) is then 0. The multiplication comes first, so
    // the range times 2^24 must not overflow; the widest range used, 1e29, reaches about 1.7e36.
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(_engine() >> 8) / 16777216.0f; }
    // n must not be zero, as it is the divisor of the remainder.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(_engine() % n); }
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }
    Vector3 InField(float height = 2.0f) {
        // Braces evaluate their elements from left to right, so x, y and z take their draws in a
        // fixed order.
        return {Between(-Field, Field), Between(-height, height), Between(-Field, Field)};
    }
    Quaternion Rotation() { return Quaternion::Euler(Between(0, 360), Between(0, 360), Between(0, 360)); }

private:
    std::mt19937 _engine;
};

// One collider as the scan sees it: its state where it stands, built from
// the public API.
struct Scanned {
    Collider* collider;
    ColliderSnapshot snapshot;
};

struct Thing {
    GameObject* object;
    Collider* collider;
    // Set when a later object is parented here, and not cleared when that child goes. Stir leaves
    // such objects alive, so an entry in things does not outlive its parent.
    bool hasChildren = false;
};

// Where the scene's colliders stand beside the field's usual mix.
enum class Layout {
    Field,
    // Half of them anywhere within +-1e30 on every axis.
    Far,
    // Half of them on one point.
    Stacked,
    // Every sphere of radius 0.01 or 0.43, six in ten of the small one.
    MixedSizes,
    // The field's mix, few bodies, and parts of objects without bodies.
    Standing,
};

constexpr Vector3 StackPoint{1.5f, 0.25f, -0.5f};

struct ScanScene {
    World world{3};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    Journal journal;
    Random random;
    Layout layout;
    std::vector<Thing> things;

    explicit ScanScene(std::uint32_t seed, int count, Layout layout = Layout::Field) : random(seed), layout(layout) {
        physics.Layers().IgnoreLayerCollision(1, 2);
        physics.Layers().IgnoreLayerCollision(3, 3);
        for (int i = 0; i < count; ++i) Add();
    }

    void Add() {
        std::string name = std::to_string(things.size());
        name.insert(name.begin(), 'o');
        Transform* parent = nullptr;
        // Now and then a part of a body made before (in a standing scene, of
        // any object).
        if (!things.empty() && random.Chance(layout == Layout::Standing ? 20 : 10)) {
            Thing& owner = things[random.Below(static_cast<std::uint32_t>(things.size()))];
            if (layout == Layout::Standing || owner.object->GetComponent<Rigidbody>() != nullptr) {
                parent = &owner.object->GetTransform();
                owner.hasChildren = true;
            }
        }
        GameObject& object = world.CreateObject(name, parent);
        object.SetLayer(static_cast<int>(random.Below(Layers)));
        Transform& transform = object.GetTransform();
        if (parent != nullptr) {
            transform.SetLocalPosition({random.Between(-2, 2), 0, random.Between(-2, 2)});
        } else if (layout == Layout::Far && random.Chance(50)) {
            transform.SetPosition(Vector3{random.Between(-1, 1), random.Between(-1, 1), random.Between(-1, 1)} * 1e30f);
        } else if (layout == Layout::Stacked && random.Chance(50)) {
            transform.SetPosition(StackPoint);
        } else {
            transform.SetPosition(random.InField());
        }
        transform.SetRotation(random.Rotation());
        if (parent == nullptr) {
            const std::uint32_t body = random.Below(layout == Layout::Standing ? 40 : 10);
            if (body < 3) {
                AddMovingBody(object);
            } else if (body < 5) {
                object.AddComponent<Rigidbody>().SetIsKinematic(true);
            }
        }
        Collider* collider = AddShape(object);
        collider->SetIsTrigger(random.Chance(25));
        object.AddComponent<Recorder>(journal);
        things.push_back({&object, collider});
    }

    void AddMovingBody(GameObject& object) {
        auto& rigidbody = object.AddComponent<Rigidbody>();
        const float speed = random.Chance(15) ? 150.0f : 5.0f;
        rigidbody.SetVelocity({random.Between(-speed, speed), random.Between(-1, 1), random.Between(-speed, speed)});
        rigidbody.SetUseGravity(random.Chance(20));
    }

    Collider* AddShape(GameObject& object) {
        if (layout == Layout::MixedSizes) return &object.AddComponent<SphereCollider>(random.Chance(60) ? 0.01f : 0.43f);
        const std::uint32_t kind = random.Below(100);
        if (kind < 40) return &object.AddComponent<SphereCollider>(random.Between(-0.3f, 2.5f));
        if (kind < 80) {
            return &object.AddComponent<BoxCollider>(
                Vector3{random.Between(0.05f, 4), random.Between(0.05f, 4), random.Between(0.05f, 4)});
        }
        if (kind < 84) return &object.AddComponent<SphereCollider>(1e5f);
        if (kind < 87) return &object.AddComponent<BoxCollider>(Vector3{1e7f, 0.5f, 1e7f});
        if (kind < 89) {
            // Bounds that reach infinity on a finite shape.
            object.GetTransform().SetPosition({1e32f, 0, 0});
            return &object.AddComponent<SphereCollider>(Largest);
        }
        if (kind < 91) {
            object.GetTransform().SetPosition({-1e38f, 0, 1e38f});
            return &object.AddComponent<BoxCollider>(Vector3{Largest, Largest, Largest});
        }
        if (kind < 93) {
            // Far out, beyond any cell number.
            object.GetTransform().SetPosition({3e30f, 0, -2e30f});
            return &object.AddComponent<SphereCollider>(random.Between(0.1f, 1e29f));
        }
        if (kind < 96) {
            auto& sphere = object.AddComponent<SphereCollider>(1.0f);
            sphere.SetCenter({0, NaN, 0});
            return &sphere;
        }
        if (kind < 98) {
            object.GetTransform().SetPosition({Infinity, 0, 0});
            return &object.AddComponent<BoxCollider>();
        }
        return &object.AddComponent<SphereCollider>(0.0f);
    }

    // Moves, toggles, relayers and destroys some of the things, as a game's
    // frame between two steps does.
    void Stir() {
        for (Thing& thing : things) {
            // One roll decides one change at most: 10 in 100 things move, 3 toggle the collider, 3
            // toggle the object, 3 change layer, and the other 81 stay as they are.
            const std::uint32_t roll = random.Below(100);
            if (roll < 10) {
                thing.object->GetTransform().SetPosition(thing.object->GetTransform().Position() +
                                                         Vector3{random.Between(-3, 3), 0, random.Between(-3, 3)});
            } else if (roll < 13) {
                thing.collider->SetEnabled(!thing.collider->Enabled());
            } else if (roll < 16) {
                thing.object->SetActive(!thing.object->ActiveSelf());
            } else if (roll < 19) {
                thing.object->SetLayer(static_cast<int>(random.Below(Layers)));
            }
        }
        for (int i = 0; i < 2; ++i) {
            const std::size_t at = random.Below(static_cast<std::uint32_t>(things.size()));
            // A pick with children is skipped and not drawn again, so a call destroys from none to
            // two objects.
            if (things[at].hasChildren) continue;
            world.Destroy(*things[at].object);
            things.erase(things.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // A step of zero seconds lets the world finish the destroys and begin a new frame without
        // giving the physics any time to move bodies.
        world.Step(0.0f);
        // Three are added and at most two destroyed, so the scene grows by one to three each time.
        // Only the first step runs with exactly the number of colliders the case names.
        for (int i = 0; i < 3; ++i) Add();
    }

    // Changes a few of the things in one of the ways a collider that stood
    // still can change, now and then the layers that collide too, and
    // destroys or adds one now and then.
    void StirFew() {
        const std::uint32_t changes = 1 + random.Below(4);
        for (std::uint32_t c = 0; c < changes; ++c) {
            Thing& thing = things[random.Below(static_cast<std::uint32_t>(things.size()))];
            Change(thing, random.Below(17));
        }
        // A body now and then: it comes and goes, turns kinematic or not,
        // stops or starts.
        std::vector<Rigidbody*> bodies;
        for (const Thing& thing : things) {
            if (auto* body = thing.object->GetComponent<Rigidbody>()) bodies.push_back(body);
        }
        if (!bodies.empty() && random.Chance(60)) {
            Rigidbody& body = *bodies[random.Below(static_cast<std::uint32_t>(bodies.size()))];
            const std::uint32_t how = random.Below(3);
            if (how == 0) body.SetEnabled(!body.Enabled());
            if (how == 1) body.SetIsKinematic(!body.IsKinematic());
            if (how == 2) body.SetVelocity(random.Chance(50) ? Vector3::Zero() : random.InField() * 0.2f);
        }
        if (random.Chance(5)) {
            physics.Layers().IgnoreLayerCollision(static_cast<int>(random.Below(Layers)), static_cast<int>(random.Below(Layers)),
                                                  random.Chance(50));
        }
        if (random.Chance(20)) {
            const std::size_t at = random.Below(static_cast<std::uint32_t>(things.size()));
            if (!things[at].hasChildren) {
                world.Destroy(*things[at].object);
                things.erase(things.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        world.Step(0.0f);
        if (random.Chance(30)) Add();
    }

    void Change(Thing& thing, std::uint32_t how) {
        GameObject& object = *thing.object;
        Transform& transform = object.GetTransform();
        Rigidbody* body = object.GetComponent<Rigidbody>();
        switch (how) {
            case 0: transform.SetPosition(transform.Position() + Vector3{random.Between(-2, 2), 0, random.Between(-2, 2)}); break;
            // Set to where it is: nothing changes.
            case 1: transform.SetLocalPosition(transform.LocalPosition()); break;
            case 2: thing.collider->SetEnabled(!thing.collider->Enabled()); break;
            case 3: object.SetActive(!object.ActiveSelf()); break;
            case 4: object.SetLayer(static_cast<int>(random.Below(Layers))); break;
            case 5: thing.collider->SetIsTrigger(!thing.collider->IsTrigger()); break;
            case 6:
                if (auto* sphere = dynamic_cast<SphereCollider*>(thing.collider)) {
                    sphere->SetRadius(random.Between(0.1f, 3.0f));
                } else if (auto* box = dynamic_cast<BoxCollider*>(thing.collider)) {
                    box->SetSize({random.Between(0.1f, 4), random.Between(0.1f, 4), random.Between(0.1f, 4)});
                }
                break;
            case 7: thing.collider->SetCenter({random.Between(-1, 1), 0, random.Between(-1, 1)}); break;
            // Gets a body (one that stays where it is, or not), or loses or
            // regains the one it has.
            case 8:
                if (body != nullptr) {
                    body->SetEnabled(!body->Enabled());
                } else if (random.Chance(30)) {
                    AddMovingBody(object);
                } else {
                    object.AddComponent<Rigidbody>().SetIsKinematic(random.Chance(50));
                }
                break;
            case 9:
                if (body != nullptr) body->SetIsKinematic(!body->IsKinematic());
                break;
            // Moves under another object (a body among them) or to the root.
            case 10: {
                Thing& other = things[random.Below(static_cast<std::uint32_t>(things.size()))];
                Transform* parent = random.Chance(25) ? nullptr : &other.object->GetTransform();
                if (parent != nullptr && parent->IsChildOf(transform)) break;
                if (parent != nullptr) other.hasChildren = true;
                transform.SetParent(parent);
                break;
            }
            // Its parent moves, turns or grows.
            case 11:
            case 12:
                if (Transform* parent = transform.Parent()) {
                    if (how == 11) {
                        parent->SetPosition(parent->Position() + Vector3{random.Between(-2, 2), random.Between(-1, 1), 0});
                    } else {
                        parent->Rotate({0, random.Between(0, 90), 0});
                        parent->SetLocalScale(parent->LocalScale() * random.Between(0.8f, 1.25f));
                    }
                }
                break;
            case 13: transform.SetRotation(random.Rotation()); break;
            case 14: transform.SetLocalScale(Vector3::One() * random.Between(0.5f, 2.0f)); break;
            case 15:
                if (body != nullptr) body->SetVelocity(Vector3::Zero());
                break;
            default: transform.LookAt(random.InField()); break;
        }
    }

    // Every live collider with a finite shape, in serial order, where it
    // stands now; `stepped` gives the moving bodies their motion of a step.
    std::vector<Scanned> Scan(bool stepped) {
        std::vector<Scanned> scanned;
        for (const Thing& thing : things) {
            Collider& collider = *thing.collider;
            if (!collider.IsActiveAndEnabled()) continue;
            ColliderSnapshot s;
            s.shape = collider.GetWorldShape();
            // Shapes that are not finite take part in no contact and no query, so leaving them out
            // here settles it for all the scans.
            if (!s.shape.IsFinite()) continue;
            s.serial = physics.SerialOf(collider);
            s.layer = collider.GetGameObject().Layer();
            s.isTrigger = collider.IsTrigger();
            s.owner = collider.GetGameObject().CreationIndex();
            if (Rigidbody* body = collider.AttachedRigidbody()) {
                // The address serves only as an identity: colliders of one body share the value,
                // and one without a body keeps the default.
                s.body = reinterpret_cast<std::uintptr_t>(body);
                s.dynamic = !body->IsKinematic();
                // A kinematic body gets no motion even if it has a velocity. A dynamic one at 150
                // units a second gets 3 units.
                if (stepped && s.dynamic) s.motion = body->Velocity() * StepSeconds;
            }
            s.bounds = SweptBounds(s.shape, s.motion);
            scanned.push_back({&collider, s});
        }
        // Things are in creation order, which need not be serial order. The pair order, the
        // overlap order and the tie rule of the rays all build on this sort.
        std::sort(scanned.begin(), scanned.end(),
                  [](const Scanned& a, const Scanned& b) { return a.snapshot.serial < b.snapshot.serial; });
        return scanned;
    }

    std::vector<ContactPair> ScannedContacts() {
        // Reads positions and velocities as they are now, so it has to run right after
        // physics.Step, before anything moves or changes speed.
        const std::vector<Scanned> scanned = Scan(true);
        std::vector<ContactPair> contacts;
        for (std::size_t i = 0; i < scanned.size(); ++i) {
            // Starting j after i in the sorted list gives each pair once, lower serial first, and
            // the pairs themselves in order: serials 4, 7 and 9 give (4,7), (4,9), (7,9). The
            // comparison with Contacts and the binary searches in HooksBetween need that order.
            for (std::size_t j = i + 1; j < scanned.size(); ++j) {
                const ColliderSnapshot& a = scanned[i].snapshot;
                const ColliderSnapshot& b = scanned[j].snapshot;
                ContactKind kind{};
                if (a.bounds.Intersects(b.bounds) && ContactFinder::Touch(a, b, physics.Layers(), kind)) {
                    contacts.push_back({a.serial, b.serial, kind});
                }
            }
        }
        return contacts;
    }

    // The result is used without a null check, so the serial must still belong to a collider. The
    // test destroys nothing between reading the contacts before a step and building the hooks.
    std::string NameOf(std::uint64_t serial) const { return physics.FindCollider(serial)->GetGameObject().Name(); }

    // The hooks of a step from the contacts before and after it: exits,
    // then trigger enters, then collision enters, each in pair order.
    Journal HooksBetween(const std::vector<ContactPair>& before, const std::vector<ContactPair>& after) const {
        Journal hooks;
        // Both sides hear of a pair, the one with the lower serial first, as in "o1 hit o5" and
        // then "o5 hit o1".
        auto hear = [&](const ContactPair& pair, const char* what) {
            hooks.push_back(NameOf(pair.first) + " " + what + " " + NameOf(pair.second));
            hooks.push_back(NameOf(pair.second) + " " + what + " " + NameOf(pair.first));
        };
        for (const ContactPair& pair : before) {
            // Only triggers have an exit hook; a collision that ends leaves no line. Both lists
            // must be sorted for the binary search.
            if (pair.kind == ContactKind::Trigger && !std::binary_search(after.begin(), after.end(), pair)) hear(pair, "exit");
        }
        for (ContactKind kind : {ContactKind::Trigger, ContactKind::Collision}) {
            for (const ContactPair& pair : after) {
                if (pair.kind != kind || std::binary_search(before.begin(), before.end(), pair)) continue;
                hear(pair, kind == ContactKind::Trigger ? "enter" : "hit");
            }
        }
        return hooks;
    }
};

std::vector<Collider*> ScannedOverlap(const std::vector<Scanned>& scanned, Vector3 center, float radius,
                                      std::uint32_t mask, bool includeTriggers) {
    std::vector<Collider*> found;
    const WorldShape query = WorldShape::Sphere(center, radius);
    if (!query.IsFinite()) return found;
    const Aabb reach = query.GetBounds();
    for (const Scanned& s : scanned) {
        if (((mask >> static_cast<unsigned>(s.snapshot.layer)) & 1u) == 0 || (s.snapshot.isTrigger && !includeTriggers)) continue;
        // Uses the radius of the built shape and not the argument, because the two differ when the
        // argument is negative.
        if (s.snapshot.shape.GetBounds().Intersects(reach) && ShapeOverlapsSphere(s.snapshot.shape, center, query.radius)) {
            found.push_back(s.collider);
        }
    }
    return found;
}

std::optional<RaycastHit> ScannedRaycast(const std::vector<Scanned>& scanned, Vector3 origin, Vector3 direction,
                                         float maxDistance, std::uint32_t mask, bool includeTriggers) {
    // Written as a negated comparison so that a NaN distance fails it along with the negative
    // ones. Infinity passes, since a ray may be endless.
    if (!origin.IsFinite() || !direction.IsFinite() || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vector3 unit = direction.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return std::nullopt;
    std::optional<RaycastHit> best;
    for (const Scanned& s : scanned) {
        if (((mask >> static_cast<unsigned>(s.snapshot.layer)) & 1u) == 0 || (s.snapshot.isTrigger && !includeTriggers)) continue;
        const auto distance = RaycastShape(s.snapshot.shape, origin, unit, best ? best->distance : maxDistance);
        // The strict comparison keeps the lower serial on a tie: hits at 4.0 by serials 3 and 9
        // give serial 3. It also keeps a first hit at a NaN distance, as nothing compares less
        // than NaN.
        if (!distance || (best && !(*distance < best->distance))) continue;
        best = RaycastHit{origin + unit * *distance, *distance, s.collider};
    }
    return best;
}

// Compared as floats, two equal NaN results would count as different, and 0 and -0 as equal. Their
// bits avoid both.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::array<std::uint32_t, 3> Bits(Vector3 v) { return {Bits(v.x), Bits(v.y), Bits(v.z)}; }

// Below(64) covers every set of the six layers, the empty mask included, with which a query finds
// nothing.
std::uint32_t RandomMask(Random& random) { return random.Chance(40) ? AllLayers : random.Below(1u << Layers); }

// Random sphere and ray queries, `count` of each, the indexed answers beside
// the scan's of `scanned`.
void CheckQueries(ScanScene& scene, const std::vector<Scanned>& scanned, const std::string& where, int count = 40) {
    Random& random = scene.random;
    for (int q = 0; q < count; ++q) {
        Vector3 center = random.InField(3.0f);
        if (!scanned.empty() && random.Chance(50)) {
            center = scanned[random.Below(static_cast<std::uint32_t>(scanned.size()))].snapshot.shape.center;
        }
        float radius = random.Between(0.0f, 6.0f);
        const std::uint32_t odd = random.Below(20);
        if (odd == 0) radius = -radius;
        if (odd == 1) radius = 1e6f;
        if (odd == 2) radius = 0.0f;
        if (odd == 3) radius = Infinity;
        if (odd == 4) center.x = NaN;
        const std::uint32_t mask = RandomMask(random);
        const bool triggers = random.Chance(70);
        EXPECT_EQ(scene.physics.OverlapSphere(center, radius, mask, triggers),
                  ScannedOverlap(scanned, center, radius, mask, triggers))
            << where << " sphere " << q;
        EXPECT_EQ(scene.physics.CheckSphere(center, radius, mask, triggers),
                  !ScannedOverlap(scanned, center, radius, mask, triggers).empty())
            << where << " check " << q;
    }
    for (int q = 0; q < count; ++q) {
        Vector3 origin = random.InField(4.0f);
        Vector3 direction{random.Between(-1, 1), random.Between(-1, 1), random.Between(-1, 1)};
        float maxDistance = random.Between(0.0f, 60.0f);
        const std::uint32_t odd = random.Below(12);
        if (odd == 0) direction = Vector3::Down() * random.Between(0.5f, 3.0f);
        if (odd == 1) maxDistance = Infinity;
        if (odd == 2) maxDistance = 1e30f;
        if (odd == 3) direction = Vector3::Zero();
        if (odd == 4) maxDistance = 0.0f;
        if (odd >= 5 && odd <= 7 && !scanned.empty()) {
            // Grazing a shape: aimed beside its centre by its inner radius,
            // from some way off.
            const WorldShape& shape = scanned[random.Below(static_cast<std::uint32_t>(scanned.size()))].snapshot.shape;
            const Vector3 unit = direction.Normalized();
            if (unit.SqrMagnitude() > 0.0f) {
                const Vector3 side = Vector3::Cross(unit, Vector3::Up()).Normalized();
                origin = shape.center + side * shape.InnerRadius() - unit * random.Between(0.5f, 40.0f);
            }
        }
        if (odd >= 8 && odd <= 10 && !scanned.empty()) {
            // Along x over the top of a shape's bounds, where rounding can
            // put a grazing hit just outside them.
            const WorldShape& shape = scanned[random.Below(static_cast<std::uint32_t>(scanned.size()))].snapshot.shape;
            direction = {1, 0, 0};
            maxDistance = random.Between(1.0f, 60.0f);
            origin = {shape.center.x - maxDistance * random.Between(0.3f, 1.0f),
                      shape.GetBounds().max.y + random.Between(-1e-4f, 1e-4f), shape.center.z};
        }
        const std::uint32_t mask = RandomMask(random);
        const bool triggers = random.Chance(70);
        const auto hit = scene.physics.Raycast(origin, direction, maxDistance, mask, triggers);
        const auto expected = ScannedRaycast(scanned, origin, direction, maxDistance, mask, triggers);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << where << " ray " << q;
        if (!hit) continue;
        // Bit for bit, as the scan visits every collider in serial order.
        EXPECT_EQ(hit->collider, expected->collider) << where << " ray " << q;
        EXPECT_EQ(Bits(hit->distance), Bits(expected->distance)) << where << " ray " << q;
        EXPECT_EQ(Bits(hit->point), Bits(expected->point)) << where << " ray " << q;
    }
}

// One physics step: the contacts and the hooks against the scan's.
void StepAgainstTheScan(ScanScene& scene, const std::string& where) {
    const std::vector<ContactPair> before = scene.physics.Contacts();
    scene.journal.clear();
    scene.physics.Step(StepSeconds);
    const std::vector<ContactPair> expected = scene.ScannedContacts();
    ASSERT_EQ(scene.physics.Contacts(), expected) << where;
    EXPECT_EQ(scene.journal, scene.HooksBetween(before, expected)) << where;
}

struct SceneCase {
    const char* name;
    std::uint32_t firstSeed;
    int colliders;
    Layout layout = Layout::Field;
};

class PhysicsWorldScanTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(PhysicsWorldScanTest, ContactsHooksAndQueriesMatchAScanOfEveryCollider) {
    const SceneCase& c = GetParam();
    for (std::uint32_t seed = c.firstSeed; seed < c.firstSeed + ScenesPerCase; ++seed) {
        ScanScene scene(seed, c.colliders, c.layout);
        LogCapture log(scene.world.Log());
        for (int step = 0; step < 6; ++step) {
            const std::string where = std::string(c.name) + " seed " + std::to_string(seed) + " step " + std::to_string(step);
            ASSERT_NO_FATAL_FAILURE(StepAgainstTheScan(scene, where));

            // Queries right after the step see where it left the colliders.
            CheckQueries(scene, scene.Scan(false), where + " after the step");

            // Moved since: the queries of a new frame see the new places,
            // and keep seeing them through the frame.
            scene.Stir();
            const std::vector<Scanned> now = scene.Scan(false);
            CheckQueries(scene, now, where + " next frame");
            for (Thing& thing : scene.things) {
                Transform& transform = thing.object->GetTransform();
                transform.SetPosition(transform.Position() + Vector3{1.5f, 0, -0.5f});
            }
            CheckQueries(scene, now, where + " same frame");
            scene.physics.SyncTransforms();
            CheckQueries(scene, scene.Scan(false), where + " synced");
        }
    }
}

// First seeds lie 100,000 apart, so the cases share no scene while each runs fewer scenes than
// that.
INSTANTIATE_TEST_SUITE_P(Scenes, PhysicsWorldScanTest,
                         ::testing::Values(SceneCase{"sparse", 1, 60}, SceneCase{"busy", 100'001, 250},
                                           SceneCase{"crowded", 200'001, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Hostile, PhysicsWorldScanTest,
                         ::testing::Values(SceneCase{"far_out", 500'001, 250, Layout::Far},
                                           SceneCase{"stacked", 600'001, 250, Layout::Stacked},
                                           SceneCase{"mixed_sizes", 700'001, 400, Layout::MixedSizes}),
                         [](const auto& info) { return std::string(info.param.name); });

// Most colliders stand still for many steps while a few change; every step
// against the scan. Scenes of fewer standing colliders than are worth holding
// apart, and of many more.
class StandingScanTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(StandingScanTest, EveryStepMatchesAScanOfEveryCollider) {
    const SceneCase& c = GetParam();
    constexpr int Steps = 24;
    for (std::uint32_t seed = c.firstSeed; seed < c.firstSeed + ScenesPerCase; ++seed) {
        ScanScene scene(seed, c.colliders, Layout::Standing);
        LogCapture log(scene.world.Log());
        for (int step = 0; step < Steps; ++step) {
            const std::string where = std::string(c.name) + " seed " + std::to_string(seed) + " step " + std::to_string(step);
            ASSERT_NO_FATAL_FAILURE(StepAgainstTheScan(scene, where));
            CheckQueries(scene, scene.Scan(false), where + " after the step", 8);
            scene.StirFew();
            CheckQueries(scene, scene.Scan(false), where + " next frame", 8);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StandingScanTest,
                         ::testing::Values(SceneCase{"few", 800'001, 60}, SceneCase{"many", 900'001, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// Either side of the size up to which the grid is one cell swept along an axis.
INSTANTIATE_TEST_SUITE_P(OneCellEdge, PhysicsWorldScanTest,
                         ::testing::Values(SceneCase{"one_cell", 300'001, static_cast<int>(SpatialGrid::SweepLimit)},
                                           SceneCase{"cells", 400'001, static_cast<int>(SpatialGrid::SweepLimit) + 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vestrel::Engine
