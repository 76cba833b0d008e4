#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/log/guarded_call.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

namespace {

bool OnMask(std::uint32_t mask, int layer) { return ((mask >> static_cast<unsigned>(layer)) & 1u) != 0; }

// The colliders a ray can hit, as grid boxes in increasing order, in `out`.
// For a ray whose origin and length are within the limit, a hit lies near
// the collider's bounds, the ray test's arithmetic being sound however far
// or large the collider (see RaycastShape): rounding can put it a little
// outside, up to about the square root of the float epsilon times the
// distance for a ray grazing a small sphere, and a few float epsilons of the
// coordinates and sizes involved otherwise. The region searched is padded
// well beyond both, by the size of each collider for its own (see
// SpatialGrid::Gather). A ray beyond the limit, where the padding's own
// arithmetic would round too coarsely, reaches every collider.
struct RayReach {
    Aabb region;
    float marginPerSize = 0.0f;
};
RayReach ReachOfRay(Vector3 origin, Vector3 unit, float maxDistance) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    constexpr float Limit = 1125899906842624.0f;  // 2^50
    constexpr float RoundingPerSize = 1e-5f;
    const float coordinates = std::max({std::abs(origin.x), std::abs(origin.y), std::abs(origin.z)});
    if (!(coordinates <= Limit && maxDistance <= Limit)) {
        return {{{-Infinity, -Infinity, -Infinity}, {Infinity, Infinity, Infinity}}};
    }
    const Vector3 end = origin + unit * maxDistance;
    const float pad = 1e-3f * maxDistance + RoundingPerSize * (coordinates + maxDistance);
    return {Aabb{Vector3::Min(origin, end), Vector3::Max(origin, end)}.Expanded(pad), RoundingPerSize};
}

// A binary search, so the list must be sorted by serial. A missing serial gives end(), and so does
// 0, which SerialOf returns for an unknown collider, because serials start at 1.
template <class Entries>
auto FindEntry(Entries& entries, std::uint64_t serial) {
    auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                               [](const auto& entry, std::uint64_t s) { return entry.serial < s; });
    return it != entries.end() && it->serial == serial ? it : entries.end();
}

template <class Entries, class Entry>
void InsertEntry(Entries& entries, Entry entry) {
    auto it = std::lower_bound(entries.begin(), entries.end(), entry.serial,
                               [](const auto& e, std::uint64_t s) { return e.serial < s; });
    if (it == entries.end() || it->serial != entry.serial) entries.insert(it, std::move(entry));
}

template <class Entries>
void EraseEntry(Entries& entries, std::uint64_t serial) {
    auto it = FindEntry(entries, serial);
    if (it != entries.end()) entries.erase(it);
}

std::array<std::uint32_t, 3> Bits(Vector3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

// Whether two readings of one collider are the same to the bit, so that
// every test gives the same answer for both.
bool SameReading(const ColliderSnapshot& a, const ColliderSnapshot& b) {
    const WorldShape& s = a.shape;
    const WorldShape& t = b.shape;
    return s.kind == t.kind && Bits(s.center) == Bits(t.center) &&
           std::bit_cast<std::uint32_t>(s.radius) == std::bit_cast<std::uint32_t>(t.radius) &&
           Bits(s.axes[0]) == Bits(t.axes[0]) && Bits(s.axes[1]) == Bits(t.axes[1]) && Bits(s.axes[2]) == Bits(t.axes[2]) &&
           Bits(s.halfExtents) == Bits(t.halfExtents) && Bits(a.motion) == Bits(b.motion) && a.layer == b.layer &&
           a.isTrigger == b.isTrigger && a.body == b.body && a.dynamic == b.dynamic;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsModule* installed = world.Physics()) {
        auto* physics = dynamic_cast<PhysicsWorld*>(installed);
        if (physics == nullptr) throw std::logic_error("The world runs another physics module.");
        return *physics;
    }
    auto module = std::make_unique<PhysicsWorld>(world);
    // Taken before the move below, after which `module` no longer owns the object.
    PhysicsWorld& physics = *module;
    world.SetPhysics(std::move(module));
    // Components enabled before the module existed enter through the same hook as later ones; any
    // that is already listed stays as it is.
    for (Rigidbody* body : world.FindObjectsByType<Rigidbody>()) {
        if (body->IsActiveAndEnabled()) physics.OnComponentEnabled(*body);
    }
    for (Collider* collider : world.FindObjectsByType<Collider>()) {
        if (collider->IsActiveAndEnabled()) physics.OnComponentEnabled(*collider);
    }
    return physics;
}

std::uint64_t PhysicsWorld::SerialFor(const Component& component) {
    // An existing number is kept, so a component that is disabled and enabled again has the same
    // serial until OnComponentDestroying drops it. The counter moves only for a new entry, and no
    // number is handed out twice.
    auto [it, inserted] = _serials.try_emplace(&component, _nextSerial);
    if (inserted) ++_nextSerial;
    return it->second;
}

std::uint64_t PhysicsWorld::BodySerial(Rigidbody& body) {
    Rigidbody::PhysicsRecord& record = body._physicsRecord;
    // A record that belongs to another world is replaced whole. Its -1 matches no step, since
    // _stepCount starts at 0 and only rises, so Snapshot takes no motion from a fresh record.
    if (record.world != this) record = {this, SerialFor(body), -1, Vector3::Zero()};
    return record.serial;
}

std::uint64_t PhysicsWorld::SerialOf(const Collider& collider) const { return SerialOfComponent(collider); }

std::uint64_t PhysicsWorld::SerialOfComponent(const Component& component) const {
    auto it = _serials.find(&component);
    return it == _serials.end() ? 0 : it->second;
}

Collider* PhysicsWorld::FindCollider(std::uint64_t serial) const {
    auto it = FindEntry(_colliders, serial);
    return it == _colliders.end() ? nullptr : it->collider;
}

void PhysicsWorld::OnComponentEnabled(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        const std::uint64_t serial = SerialFor(*collider);
        if (FindEntry(_colliders, serial) != _colliders.end()) return;
        std::uint32_t slot = 0;
        if (_freeSlots.empty()) {
            slot = static_cast<std::uint32_t>(_entries.size());
            _entries.emplace_back();
        } else {
            slot = _freeSlots.back();
            _freeSlots.pop_back();
            // Back in the slot it left, it may still be listed outside there.
            const bool listed = _entries[slot].serial == serial && _entries[slot].listedOutside;
            _entries[slot] = Entry{};
            _entries[slot].listedOutside = listed;
        }
        Entry& entry = _entries[slot];
        entry.serial = serial;
        entry.collider = collider;
        entry.transform = &collider->GetTransform();
        InsertEntry(_colliders, Live{serial, collider, slot});
        Queue(slot);
        _queryDirty = true;
    } else if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
        InsertEntry(_bodies, BodyEntry{SerialFor(*body), body});
        QueueCarriedBy(*body);
        _queryDirty = true;
    }
}

void PhysicsWorld::Queue(std::uint32_t slot) {
    Entry& entry = _entries[slot];
    if (entry.queued) return;
    entry.queued = true;
    _toRead.push_back(slot);
}

void PhysicsWorld::QueueColliders(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider == nullptr) continue;
        if (auto it = FindEntry(_colliders, SerialOf(*collider)); it != _colliders.end()) Queue(it->slot);
    }
}

void PhysicsWorld::QueueCarriedBy(const Rigidbody& body) {
    std::vector<const Transform*> pending{&body.GetTransform()};
    while (!pending.empty()) {
        const Transform* node = pending.back();
        pending.pop_back();
        QueueColliders(node->GetGameObject());
        pending.insert(pending.end(), node->Children().begin(), node->Children().end());
    }
}

void PhysicsWorld::OnPlacementChanged(GameObject& object) { QueueColliders(object); }

void PhysicsWorld::OnBodyChanged(const Rigidbody& body) {
    if (FindEntry(_bodies, SerialOfComponent(body)) != _bodies.end()) QueueCarriedBy(body);
}

void PhysicsWorld::OnColliderChanged(const Collider& collider) {
    if (auto it = FindEntry(_colliders, SerialOf(collider)); it != _colliders.end()) Queue(it->slot);
}

void PhysicsWorld::Forget(std::uint32_t slot) {
    Entry& entry = _entries[slot];
    DropStanding(entry);
    SetOutside(slot, false);
    EraseEntry(_colliders, entry.serial);
    // No watch is left behind; the object's other colliders may have relied
    // on it, and watch again when they are read.
    if (entry.watching && entry.transform->PoseWatched()) {
        entry.transform->UnwatchPose();
        QueueColliders(entry.transform->GetGameObject());
    }
    // A slot still listed in _toRead is passed over there: it is not queued.
    entry.queued = false;
    entry.collider = nullptr;
    _freeSlots.push_back(slot);
}

void PhysicsWorld::OnComponentsDisabling(std::span<Component* const> components) {
    std::unordered_set<const Component*> batch;
    std::vector<std::uint64_t> ending;
    for (Component* component : components) {
        batch.insert(component);
        if (auto* collider = dynamic_cast<Collider*>(component)) {
            const std::uint64_t serial = SerialOf(*collider);
            auto it = FindEntry(_colliders, serial);
            if (it == _colliders.end()) continue;
            Forget(it->slot);
            ending.push_back(serial);
        } else if (auto* body = dynamic_cast<Rigidbody*>(component)) {
            EraseEntry(_bodies, SerialFor(*body));
            QueueCarriedBy(*body);
        }
    }
    _queryDirty = true;
    if (ending.empty()) return;
    std::sort(ending.begin(), ending.end());
    auto isEnding = [&](std::uint64_t serial) { return std::binary_search(ending.begin(), ending.end(), serial); };

    std::vector<ContactPair> ended;
    std::erase_if(_contacts, [&](const ContactPair& pair) {
        if (!isEnding(pair.first) && !isEnding(pair.second)) return false;
        ended.push_back(pair);
        return true;
    });

    // The colliders of this batch are no longer listed as live, but stay
    // valid for the whole call; keep them at hand by serial.
    std::unordered_map<std::uint64_t, Collider*> leaving;
    for (Component* component : components) {
        if (auto* collider = dynamic_cast<Collider*>(component)) leaving[SerialOf(*collider)] = collider;
    }
    auto resolve = [&](std::uint64_t serial) -> Collider* {
        if (auto it = leaving.find(serial); it != leaving.end()) return it->second;
        return FindCollider(serial);
    };
    auto deliverExit = [&](std::uint64_t receiverSerial, std::uint64_t otherSerial) {
        Collider* receiver = resolve(receiverSerial);
        Collider* other = resolve(otherSerial);
        if (receiver == nullptr || other == nullptr) return;
        GameObject& object = receiver->GetGameObject();
        if (!leaving.contains(receiverSerial)) {
            object.SendTriggerExit(*other);
            return;
        }
        // The leaving side's components of this batch are already marked not
        // live; they still hear of the exit before their disable hooks, as do
        // the object's components that stay live.
        const auto& owned = object.Components();
        for (std::size_t i = 0; i < owned.size(); ++i) {
            Component* component = owned[i].get();
            if (!batch.contains(component) && !component->IsActiveAndEnabled()) continue;
            CallGuarded(
                _world.Log(), [&] { return "a contact hook of \"" + object.Name() + "\""; },
                [&] { component->OnTriggerExit(*other); });
        }
    };
    for (const ContactPair& pair : ended) {
        if (pair.kind != ContactKind::Trigger) continue;
        deliverExit(pair.first, pair.second);
        deliverExit(pair.second, pair.first);
    }
}

void PhysicsWorld::OnComponentDestroying(Component& component) {
    auto it = _serials.find(&component);
    if (it == _serials.end()) return;
    if (auto live = FindEntry(_colliders, it->second); live != _colliders.end()) Forget(live->slot);
    EraseEntry(_bodies, it->second);
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) body->_physicsRecord = {};
    _warnedNotFinite.erase(it->second);
    _serials.erase(it);
    _queryDirty = true;
}

bool PhysicsWorld::TakesPart(std::uint64_t serial, const Collider& collider, const WorldShape& shape) {
    if (shape.IsFinite()) return true;
    // The insert succeeds only the first time for a serial, which limits the warning to one per
    // collider even though this runs for each snapshot.
    if (_warnedNotFinite.insert(serial).second) {
        _world.Log().Warning("The collider of \"" + collider.GetGameObject().Name() +
                             "\" has a position, size, scale or rotation that is not a finite number; it takes part "
                             "in no contact, query or navigation scan until its shape is finite again.");
    }
    return false;
}

void PhysicsWorld::Read(std::uint32_t slot, bool forStep) {
    Entry& entry = _entries[slot];
    const Collider& collider = *entry.collider;
    const GameObject& object = collider.GetGameObject();
    ColliderSnapshot snapshot;
    snapshot.shape = collider.GetWorldShape();
    const bool takesPart = snapshot.shape.IsFinite();
    if (!takesPart && !_warnedNotFinite.contains(entry.serial)) _notFinite.push_back(slot);
    Rigidbody* body = nullptr;
    if (takesPart) {
        snapshot.serial = entry.serial;
        snapshot.layer = object.Layer();
        snapshot.isTrigger = collider.IsTrigger();
        snapshot.owner = object.CreationIndex();
        body = collider.AttachedRigidbody();
        if (body != nullptr) {
            snapshot.body = BodySerial(*body);
            snapshot.dynamic = !body->IsKinematic();
            if (forStep && body->_physicsRecord.motionStep == _stepCount) snapshot.motion = body->_physicsRecord.motion;
        }
        snapshot.bounds = snapshot.shape.GetBounds();
    }
    // A body that carried it counts as a change, even one that carries it
    // the same way from the same place at every step.
    const bool changed = entry.changedAt == 0 || takesPart != entry.takesPart ||
                         (takesPart && (!SameReading(snapshot, entry.snapshot) || snapshot.motion.SqrMagnitude() > 0.0f));
    entry.takesPart = takesPart;
    entry.snapshot = snapshot;
    if (changed) {
        if (entry.changedAt <= _lastStepRefresh) _changedSinceStep.push_back(entry.serial);
        entry.changedAt = _refreshes;
        DropStanding(entry);
    }
    SetOutside(slot, takesPart && entry.standingBox == NoBox);
    // Read again at the next refresh while it keeps changing (so that a
    // collider moved at every frame is not watched and told of it at every
    // frame, and a body's motion of a step is not kept into the next);
    // otherwise when told.
    entry.watching = !changed;
    if (entry.watching) {
        entry.transform->WatchPose();
    } else {
        Queue(slot);
    }
}

void PhysicsWorld::Refresh(bool forStep) {
    ++_refreshes;
    _reading.swap(_toRead);
    _toRead.clear();
    for (const std::uint32_t slot : _reading) {
        Entry& entry = _entries[slot];
        if (!entry.queued) continue;
        entry.queued = false;
        Read(slot, forStep);
    }
    // The warnings of shapes that are not finite, in serial order.
    std::sort(_notFinite.begin(), _notFinite.end(),
              [&](std::uint32_t a, std::uint32_t b) { return _entries[a].serial < _entries[b].serial; });
    for (const std::uint32_t slot : _notFinite) {
        const Entry& entry = _entries[slot];
        TakesPart(entry.serial, *entry.collider, entry.snapshot.shape);
    }
    _notFinite.clear();
}

void PhysicsWorld::SetOutside(std::uint32_t slot, bool outside) {
    Entry& entry = _entries[slot];
    entry.outside = outside;
    if (outside && !entry.listedOutside) {
        entry.listedOutside = true;
        _outsideAdded.push_back({entry.serial, entry.collider, slot});
    }
}

void PhysicsWorld::ListOutside() {
    // Those added, sorted, merged in; those no longer outside (or whose slot
    // went to another collider since) left out.
    std::sort(_outsideAdded.begin(), _outsideAdded.end(), [](const Live& a, const Live& b) { return a.serial < b.serial; });
    const std::size_t listed = _outside.size();
    _outside.insert(_outside.end(), _outsideAdded.begin(), _outsideAdded.end());
    _outsideAdded.clear();
    std::inplace_merge(_outside.begin(), _outside.begin() + static_cast<std::ptrdiff_t>(listed), _outside.end(),
                       [](const Live& a, const Live& b) { return a.serial < b.serial; });
    std::erase_if(_outside, [&](const Live& live) {
        Entry& entry = _entries[live.slot];
        if (entry.serial != live.serial) return true;
        if (entry.outside) return false;
        entry.listedOutside = false;
        return true;
    });
}

std::size_t PhysicsWorld::CollectOutside(std::vector<ColliderSnapshot>& out, bool forStep) {
    ListOutside();
    out.clear();
    std::size_t still = 0;
    for (const Live& live : _outside) {
        const Entry& entry = _entries[live.slot];
        ColliderSnapshot& snapshot = out.emplace_back(entry.snapshot);
        if (forStep) {
            snapshot.still = StoodStill(entry);
            if (snapshot.still) ++still;
            snapshot.bounds = SweptBounds(snapshot.bounds, snapshot.motion);
        }
    }
    return still;
}

void PhysicsWorld::DropStanding(Entry& entry) {
    if (entry.standingBox == NoBox) return;
    _standing.Drop(entry.standingBox);
    entry.standingBox = NoBox;
}

void PhysicsWorld::BuildStanding() {
    _scratch.clear();
    _scratchSlots.clear();
    for (const Live& live : _colliders) {
        Entry& entry = _entries[live.slot];
        entry.standingBox = NoBox;
        if (!StoodStill(entry)) continue;
        _scratch.push_back(entry.snapshot);
        _scratch.back().still = true;
        _scratchSlots.push_back(live.slot);
    }
    if (!StandingColliders::WorthHolding(_scratch.size())) _scratch.clear();
    _standing.Build(_scratch, _boxOf);
    for (std::size_t i = 0; i < _boxOf.size(); ++i) _entries[_scratchSlots[i]].standingBox = _boxOf[i];
    for (const Live& live : _colliders) {
        const Entry& entry = _entries[live.slot];
        SetOutside(live.slot, entry.takesPart && entry.standingBox == NoBox);
    }
}

void PhysicsWorld::KeepStillContacts(std::vector<ContactPair>& found, bool anyStill) {
    // A collider of a contact of the last step is live still (a collider
    // that leaves ends its contacts), and stood still unless it changed
    // since.
    if (!anyStill || _contacts.empty()) {
        _changedSinceStep.clear();
        return;
    }
    std::sort(_changedSinceStep.begin(), _changedSinceStep.end());
    const auto begin = _changedSinceStep.begin();
    const auto end = _changedSinceStep.end();
    // The contacts come sorted by first, then second collider: walk the
    // changed ones along each, from where the last look stopped (a gallop,
    // then a search in the last stride), so that most looks cost a step. A
    // second collider is the newer one: its look starts at the first's.
    auto advance = [&](auto from, std::uint64_t serial) {
        std::ptrdiff_t stride = 1;
        auto to = from;
        while (end - to > stride && *(to + stride) < serial) {
            to += stride;
            stride *= 2;
        }
        return std::lower_bound(to, end - to > stride ? to + stride + 1 : end, serial);
    };
    auto first = begin;
    auto second = begin;
    std::uint64_t run = 0;
    const std::size_t foundEnd = found.size();
    for (const ContactPair& pair : _contacts) {
        if (pair.first != run) {
            run = pair.first;
            first = advance(first, pair.first);
            second = first;
        }
        if (first != end && *first == pair.first) continue;
        second = advance(second, pair.second);
        if (second == end || *second != pair.second) found.push_back(pair);
    }
    std::inplace_merge(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(foundEnd), found.end());
    _changedSinceStep.clear();
}

void PhysicsWorld::SyncTransforms() {
    Refresh(false);
    CollectOutside(_querySnapshot, false);
    _queryFrame = _world.Time().FrameCount();
    _queryStep = _stepCount;
    _queryDirty = false;
    _queryGridStale = true;
    _queriesWithoutGrid = 0;
}

void PhysicsWorld::RefreshQuerySnapshot() {
    if (_queryDirty || _queryFrame != _world.Time().FrameCount() || _queryStep != _stepCount) SyncTransforms();
}

const SpatialGrid* PhysicsWorld::QueryGrid() {
    // A grid costs a few scans of every collider to build.
    constexpr int QueriesBeforeGrid = 3;
    // A grid of so few would test every collider anyway.
    if (SpatialGrid::GathersEveryBox(_querySnapshot.size())) return nullptr;
    if (_queryGridStale) {
        // The first three queries of a snapshot scan every collider and raise the count from 0 to
        // 3; the fourth builds the grid, which then serves until the next snapshot.
        if (_queriesWithoutGrid < QueriesBeforeGrid) {
            ++_queriesWithoutGrid;
            return nullptr;
        }
        _queryGrid.Build(_querySnapshot.size(), [&](std::size_t i) { return _querySnapshot[i].bounds; });
        _queryGridStale = false;
    }
    return &_queryGrid;
}

template <class Gather, class Visit>
void PhysicsWorld::ForEachCandidate(std::uint32_t mask, Gather gather, Visit visit) {
    const SpatialGrid* grid = QueryGrid();
    if (grid != nullptr) gather(*grid, _candidates);
    const std::size_t outside = grid != nullptr ? _candidates.size() : _querySnapshot.size();
    auto outsideAt = [&](std::size_t i) -> const ColliderSnapshot& {
        return _querySnapshot[grid != nullptr ? _candidates[i] : i];
    };
    _standing.GatherHeld(mask, gather, _standingCandidates, _layerCandidates);
    // Both in serial order: merged.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < outside || j < _standingCandidates.size()) {
        if (j == _standingCandidates.size() ||
            (i < outside && outsideAt(i).serial < _standing.At(_standingCandidates[j]).serial)) {
            visit(outsideAt(i++));
        } else {
            visit(_standing.At(_standingCandidates[j++]));
        }
    }
}

bool PhysicsWorld::Stands(const ContactPair& pair) const {
    // The kind is part of the comparison, so a pair that now touches as another kind does not
    // count as standing.
    return std::binary_search(_contacts.begin(), _contacts.end(), pair) && FindCollider(pair.first) != nullptr &&
           FindCollider(pair.second) != nullptr;
}

template <class Hook>
void PhysicsWorld::Deliver(std::uint64_t receiver, std::uint64_t other, Hook hook) {
    Collider* to = FindCollider(receiver);
    Collider* about = FindCollider(other);
    if (to == nullptr || about == nullptr) return;
    (to->GetGameObject().*hook)(*about);
}

void PhysicsWorld::Step(float fixedDeltaSeconds) {
    ++_stepCount;
    const std::vector<BodyEntry> bodies = _bodies;
    for (const BodyEntry& entry : bodies) {
        const Vector3 motion = entry.body->Integrate(fixedDeltaSeconds, _gravity);
        if (motion.SqrMagnitude() > 0.0f) {
            BodySerial(*entry.body);
            entry.body->_physicsRecord.motionStep = _stepCount;
            entry.body->_physicsRecord.motion = motion;
        }
    }

    // A change of the layers changes what any pair makes: every collider
    // counts as moved.
    if (!(_layers == _steppedLayers)) {
        _steppedLayers = _layers;
        for (const Live& live : _colliders) {
            DropStanding(_entries[live.slot]);
            _entries[live.slot].changedAt = 0;
            Queue(live.slot);
        }
    }
    Refresh(true);
    if (_standingBuildDue) BuildStanding();
    const std::size_t stillOutside = CollectOutside(_stepSnapshot, true);
    ContactFinder::Index(_stepSnapshot, _stepGrid);
    ContactFinder::Find(_stepSnapshot, _stepGrid, _standing, _layers, _found);
    KeepStillContacts(_found, stillOutside != 0 || _standing.HoldsAny());
    _lastStepRefresh = _refreshes;
    _standingBuildDue = _standing.BuildDue(stillOutside);
    std::vector<ContactPair> exits;
    std::vector<ContactPair> enters;
    std::set_difference(_contacts.begin(), _contacts.end(), _found.begin(), _found.end(), std::back_inserter(exits));
    std::set_difference(_found.begin(), _found.end(), _contacts.begin(), _contacts.end(), std::back_inserter(enters));
    _contacts = _found;

    // Queries from the hooks below see the colliders where this step left
    // them; the step's snapshot and grid become theirs, the grid's swept
    // bounds holding the bounds where the colliders stand.
    std::swap(_querySnapshot, _stepSnapshot);
    for (ColliderSnapshot& snapshot : _querySnapshot) {
        if (!(snapshot.motion.SqrMagnitude() > 0.0f)) continue;
        snapshot.motion = Vector3::Zero();
        snapshot.bounds = snapshot.shape.GetBounds();
    }
    std::swap(_queryGrid, _stepGrid);
    _queryGridStale = false;
    _queryFrame = _world.Time().FrameCount();
    _queryStep = _stepCount;
    _queryDirty = false;

    for (const ContactPair& pair : exits) {
        if (pair.kind != ContactKind::Trigger) continue;
        if (FindCollider(pair.first) == nullptr || FindCollider(pair.second) == nullptr) continue;
        Deliver(pair.first, pair.second, &GameObject::SendTriggerExit);
        Deliver(pair.second, pair.first, &GameObject::SendTriggerExit);
    }
    for (ContactKind kind : {ContactKind::Trigger, ContactKind::Collision}) {
        auto hook = kind == ContactKind::Trigger ? &GameObject::SendTriggerEnter : &GameObject::SendCollisionEnter;
        for (const ContactPair& pair : enters) {
            if (pair.kind != kind || !Stands(pair)) continue;
            Deliver(pair.first, pair.second, hook);
            if (Stands(pair)) Deliver(pair.second, pair.first, hook);
        }
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t mask,
                                                   bool includeTriggers) {
    RefreshQuerySnapshot();
    std::vector<Collider*> found;
    const WorldShape query = WorldShape::Sphere(center, radius);
    if (!query.IsFinite()) return found;
    const Aabb reach = query.GetBounds();
    ForEachCandidate(
        mask, [&](const SpatialGrid& grid, std::vector<std::uint32_t>& candidates) { grid.Gather(reach, candidates); },
        [&](const ColliderSnapshot& snapshot) {
            if (!OnMask(mask, snapshot.layer) || (snapshot.isTrigger && !includeTriggers)) return;
            if (!snapshot.bounds.Intersects(reach) || !ShapeOverlapsSphere(snapshot.shape, center, query.radius)) return;
            if (Collider* collider = FindCollider(snapshot.serial)) found.push_back(collider);
        });
    return found;
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, std::uint32_t mask, bool includeTriggers) {
    return !OverlapSphere(center, radius, mask, includeTriggers).empty();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t mask, bool includeTriggers) {
    RefreshQuerySnapshot();
    if (!origin.IsFinite() || !direction.IsFinite() || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vector3 unit = direction.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return std::nullopt;
    std::optional<RaycastHit> best;
    const RayReach reach = ReachOfRay(origin, unit, maxDistance);
    ForEachCandidate(
        mask,
        [&](const SpatialGrid& grid, std::vector<std::uint32_t>& candidates) {
            grid.Gather(reach.region, candidates, reach.marginPerSize);
        },
        [&](const ColliderSnapshot& snapshot) {
            if (!OnMask(mask, snapshot.layer) || (snapshot.isTrigger && !includeTriggers)) return;
            // Candidates without a grid are not gathered: the same test.
            if (!SpatialGrid::Meets(snapshot.bounds, reach.region, reach.marginPerSize)) return;
            const auto distance = RaycastShape(snapshot.shape, origin, unit, best ? best->distance : maxDistance);
            if (!distance || (best && !(*distance < best->distance))) return;
            if (Collider* collider = FindCollider(snapshot.serial)) {
                best = RaycastHit{origin + unit * *distance, *distance, collider};
            }
        });
    return best;
}

std::vector<WorldShape> PhysicsWorld::CollectShapes(std::uint32_t mask) {
    std::vector<WorldShape> shapes;
    for (const Live& live : _colliders) {
        if (live.collider->IsTrigger() || !OnMask(mask, live.collider->GetGameObject().Layer())) continue;
        const WorldShape shape = live.collider->GetWorldShape();
        if (TakesPart(live.serial, *live.collider, shape)) shapes.push_back(shape);
    }
    return shapes;
}

}  // namespace Vestrel::Engine
