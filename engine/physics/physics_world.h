// The world's physics: integrates rigid bodies on the fixed step, finds
// contacts and delivers their hooks, and answers overlap and ray queries.
//
// `PhysicsWorld::Of(world)` installs one on first use and takes in the live
// colliders and bodies that exist by then; the first collider or rigid body
// to wake in a world calls it, so a world with colliders always has physics.
//
// Order: colliders and bodies are kept in the order they were first enabled
// (their "serial"); every list this class returns and every hook it delivers
// follows that order. One physics step:
//  1. Non-kinematic bodies integrate (see Rigidbody), in serial order.
//  2. The contacts are found with the current transforms and layers (see
//     ContactFinder); bodies that moved are swept along their motion. Two
//     colliders that stood still since the last step (neither moved, nor
//     did anything they depend on change) touch as they did then, and are
//     not tested again.
//  3. Trigger exits of contacts that ended, then trigger enters, then
//     collision enters of contacts that began, each in pair order (the older
//     collider first). For a pair, the older collider's object hears of the
//     newer collider first, then the other way round; a contact that ends
//     while its hooks are being delivered gets no further hooks.
// A contact lasts as long as its colliders keep touching; a collision enter
// comes once per contact. A collider that is disabled, deactivated or
// destroyed ends its contacts at once: each trigger contact delivers its
// exits to both objects before any disable hook of the batch runs (an object
// activated inside a trigger gets its enter at the next step).
//
// Queries see the colliders where they stood at the first query of the frame
// (or of the physics step), and only colliders that are still live. Overlap
// queries include triggers; they return colliders in serial order. The
// contact search and the queries look only at the colliders near them,
// through spatial grids (see SpatialGrid), at a cost that does not grow with
// the colliders far away or with static colliders standing together.
//
// What a step and a query read: a collider is read again only once
// something it depends on may have changed (its transform or an ancestor's,
// its parent, its layer, its own fields, its enabled state, a body's motion,
// a body coming, going or turning kinematic on it or above it: the transform
// watch, the world, the collider and the body tell of each), and while it
// stands still it stays boxed between steps (see StandingColliders). So a
// step costs by the colliders that moved or changed, not by every collider
// that stands in the world.
//
// A collider whose shape is not finite (a position, centre, size, scale or
// rotation that is NaN or infinite) takes part in nothing while it is so: no
// contacts (standing ones end), no query results, no navigation obstacle. The
// log hears of it once per collider. A query whose point, direction or radius
// is not a finite number, or whose distance is NaN, finds nothing; a sphere's
// radius counts by its magnitude, in queries as in colliders.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/contact_finder.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/spatial_grid.h"
#include "engine/physics/standing_colliders.h"
#include "engine/world/physics_module.h"

namespace Vestrel::Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;

// Every layer.
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Vector3 point;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class PhysicsWorld : public PhysicsModule {
public:
    explicit PhysicsWorld(World& world);

    // The world's physics world, installed if the world has none yet.
    static PhysicsWorld& Of(World& world);

    LayerCollisionMatrix& Layers() { return _layers; }
    const LayerCollisionMatrix& Layers() const { return _layers; }
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity) { _gravity = gravity; }

    // Colliders touching the sphere on the layers of `mask`.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t mask = AllLayers,
                                         bool includeTriggers = true);
    bool CheckSphere(Vector3 center, float radius, std::uint32_t mask = AllLayers, bool includeTriggers = true);
    // The nearest collider on the layers of `mask` that the ray enters within
    // `maxDistance` (ties to the older collider; an infinite one reaches
    // everywhere). A ray that starts inside a collider does not hit it; a zero
    // direction hits nothing.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      std::uint32_t mask = AllLayers, bool includeTriggers = true);
    // The shapes of the live non-trigger colliders on the layers of `mask`,
    // where they stand now.
    std::vector<WorldShape> CollectShapes(std::uint32_t mask);
    // Refreshes the collider positions that queries see.
    void SyncTransforms();

    // The contacts standing after the last step, in pair order.
    const std::vector<ContactPair>& Contacts() const { return _contacts; }
    Collider* FindCollider(std::uint64_t serial) const;
    // 0 for a collider that was never enabled.
    std::uint64_t SerialOf(const Collider& collider) const;

    // PhysicsModule
    void Step(float fixedDeltaSeconds) override;
    void OnComponentEnabled(Component& component) override;
    void OnComponentsDisabling(std::span<Component* const> components) override;
    void OnComponentDestroying(Component& component) override;

private:
    friend class Collider;
    friend class Rigidbody;

    // A live collider as the physics last read it. One that changed at its
    // last reading is read again at the next refresh; one that read the same
    // only when it is told that something the reading depends on may have
    // changed: its transform's watch (see Transform::WatchPose, which also
    // tells of a body's motion), its object's layer, its own fields, or a
    // body that came, went or became kinematic or not on it or above it. A
    // refresh comes with every step and with the first query of a frame.
    struct Entry {
        std::uint64_t serial = 0;
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        // To be read at the next refresh (listed in _toRead).
        bool queued = false;
        bool takesPart = false;
        // Read the same last time, it relies on its transform's watch.
        bool watching = false;
        // Takes part and is not held by the standing colliders.
        bool outside = false;
        // Listed in _outside or _outsideAdded.
        bool listedOutside = false;
        // Its box in the standing colliders while that box holds it.
        std::uint32_t standingBox = NoBox;
        // The refresh at which its snapshot last changed (its first read
        // included).
        std::uint64_t changedAt = 0;
        // As read: bounds where it stands, and with a body the motion of
        // this step while the step is under way.
        ColliderSnapshot snapshot;
    };
    // A live collider by serial, and where its entry is.
    struct Live {
        std::uint64_t serial;
        Collider* collider;
        std::uint32_t slot;
    };
    struct BodyEntry {
        std::uint64_t serial;
        Rigidbody* body;
    };
    static constexpr std::uint32_t NoBox = 0xFFFFFFFFu;

    // PhysicsModule
    void OnPlacementChanged(GameObject& object) override;
    // A live collider's own fields changed.
    void OnColliderChanged(const Collider& collider);
    // A live body's kinematic flag changed.
    void OnBodyChanged(const Rigidbody& body);
    // 0 for a component that was never enabled.
    std::uint64_t SerialOfComponent(const Component& component) const;

    void Queue(std::uint32_t slot);
    // Queues the live colliders of the object.
    void QueueColliders(const GameObject& object);
    // Queues the colliders on the body's object and below it.
    void QueueCarriedBy(const Rigidbody& body);
    void Forget(std::uint32_t slot);
    // Reads the entries queued; with `forStep`, the bodies' motion of this
    // step goes with them.
    void Refresh(bool forStep);
    void Read(std::uint32_t slot, bool forStep);
    void SetOutside(std::uint32_t slot, bool outside);
    // Brings _outside up to the entries outside.
    void ListOutside();
    // The snapshots of the entries that take part and are not held by the
    // standing colliders, in serial order, and how many of them stood still
    // since the last step.
    std::size_t CollectOutside(std::vector<ColliderSnapshot>& out, bool forStep);
    // Builds the standing colliders again from the entries that stand still,
    // or clears them when too few do.
    void BuildStanding();
    void DropStanding(Entry& entry);
    bool StoodStill(const Entry& entry) const { return entry.takesPart && entry.changedAt <= _lastStepRefresh; }
    // The contacts of the last step between two colliders that stood still
    // since, added to `found`, which stays sorted; none without `anyStill`.
    void KeepStillContacts(std::vector<ContactPair>& found, bool anyStill);
    // Whether the collider's shape is fit to take part; warns once of one that is not.
    bool TakesPart(std::uint64_t serial, const Collider& collider, const WorldShape& shape);
    void RefreshQuerySnapshot();
    // The grid over the query snapshot, built on first use; none for a
    // snapshot so small that its grid would give every collider, and none yet
    // for the first few queries of a snapshot taken between steps, which look
    // at every collider, so that a snapshot taken again for a query or two
    // (as every collider enabled between queries makes it) does not pay for a
    // grid.
    const SpatialGrid* QueryGrid();
    // Calls `visit` with each candidate of a query on the layers of `mask`
    // in serial order: those that `gather(grid, out)` puts in `out` from the
    // query grid (or every collider of the query snapshot when there is no
    // grid), and those it puts there from the standing colliders' grid that
    // they hold on the layers of `mask`.
    template <class Gather, class Visit>
    void ForEachCandidate(std::uint32_t mask, Gather gather, Visit visit);
    std::uint64_t SerialFor(const Component& component);
    // The body's serial, kept on the body after the first look-up.
    std::uint64_t BodySerial(Rigidbody& body);
    template <class Hook>
    void Deliver(std::uint64_t receiver, std::uint64_t other, Hook hook);
    bool Stands(const ContactPair& pair) const;

    World& _world;
    LayerCollisionMatrix _layers;
    // The layers of the last step.
    LayerCollisionMatrix _steppedLayers;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};

    std::unordered_map<const Component*, std::uint64_t> _serials;
    std::uint64_t _nextSerial = 1;
    std::vector<Live> _colliders;     // by serial
    std::vector<BodyEntry> _bodies;   // live, by serial
    std::unordered_set<std::uint64_t> _warnedNotFinite;
    // The entries of the live colliders, in slots that are reused.
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _toRead;
    std::vector<std::uint32_t> _reading;
    // Read with a shape that is not finite, not yet warned of.
    std::vector<std::uint32_t> _notFinite;
    // The entries outside (see Entry), by serial, and those that may have
    // left since it was listed; those that came outside since.
    std::vector<Live> _outside;
    std::vector<Live> _outsideAdded;
    std::uint64_t _refreshes = 0;
    // The refresh of the last step: an entry changed since stands no more;
    // the serials of those that did.
    std::uint64_t _lastStepRefresh = 0;
    std::vector<std::uint64_t> _changedSinceStep;

    StandingColliders _standing;
    bool _standingBuildDue = false;
    std::vector<ContactPair> _contacts;
    std::vector<ContactPair> _found;
    std::vector<ColliderSnapshot> _stepSnapshot;
    SpatialGrid _stepGrid;
    std::vector<ColliderSnapshot> _scratch;
    std::vector<std::uint32_t> _scratchSlots;
    std::vector<std::uint32_t> _boxOf;

    // The colliders outside the standing ones, as queries see them.
    std::vector<ColliderSnapshot> _querySnapshot;
    // Over the query snapshot's bounds, or (after a step) the step's swept
    // bounds, which hold them.
    SpatialGrid _queryGrid;
    bool _queryGridStale = true;
    int _queriesWithoutGrid = 0;
    std::vector<std::uint32_t> _candidates;
    std::vector<std::uint32_t> _standingCandidates;
    std::vector<std::uint32_t> _layerCandidates;
    std::int64_t _queryFrame = -1;
    std::int64_t _queryStep = -1;
    std::int64_t _stepCount = 0;
    bool _queryDirty = true;
};

}  // namespace Vestrel::Engine
