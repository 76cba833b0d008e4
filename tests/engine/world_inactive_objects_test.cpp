// Inactive objects stay in the world's lists while its passes and look-ups
// skip them: the marks that make the skip cheap, the frame's passes and the
// look-ups (by type, tag and name) after random creation, activation,
// enabling, reparenting, destruction and added components, between frames
// and from inside hooks, checked against a plain walk over every object; and
// the changes a hook makes while a pass runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/world/position_marks.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

TEST(PositionMarksTest, NextFindsTheFirstMarkedPositionBelowTheLimit) {
    // Word edges, marks at both ends of a word, limits inside and past the marks.
    std::mt19937 random(7);
    for (const std::size_t count : {1u, 63u, 64u, 65u, 128u, 129u, 300u}) {
        PositionMarks marks;
        marks.Resize(count);
        std::vector<bool> plain(count, false);
        for (std::size_t round = 0; round < 4 * count; ++round) {
            const std::size_t position = random() % count;
            const bool marked = random() % 3 == 0;
            marks.Set(position, marked);
            plain[position] = marked;
        }
        marks.Set(count - 1, true);
        plain[count - 1] = true;
        for (std::size_t limit = 0; limit <= count + 1; ++limit) {
            for (std::size_t from = 0; from <= limit + 1; ++from) {
                std::size_t expected = from;
                while (expected < std::min(limit, count) && !plain[expected]) ++expected;
                if (expected >= std::min(limit, count)) expected = limit;
                ASSERT_EQ(marks.Next(from, limit), from >= limit ? limit : expected)
                    << "count " << count << " from " << from << " limit " << limit;
            }
        }
    }
}

TEST(PositionMarksTest, AWordEmptiedByACutStaysEmptyWhenTheMarksGrowAgain) {
    PositionMarks marks;
    marks.Resize(300);
    marks.Set(100, true);
    marks.Resize(70);
    marks.Resize(300);
    EXPECT_EQ(marks.Next(0, 300), 300u);
    marks.Set(200, true);
    EXPECT_EQ(marks.Next(0, 300), 200u);
}

TEST(PositionMarksTest, SparseMarksOverManyWordsAreFoundAcrossResizes) {
    // Long unmarked stretches, so a walk passes over whole summary words.
    std::mt19937 random(11);
    PositionMarks marks;
    std::vector<bool> plain;
    auto set = [&](std::size_t position, bool marked) {
        if (position >= plain.size()) return;
        marks.Set(position, marked);
        plain[position] = marked;
    };
    // From each word's start to the end, and between random positions.
    auto expectMarksFound = [&](const char* when) {
        const std::size_t count = plain.size();
        const std::size_t words = (count + 63) / 64;
        for (std::size_t probe = 0; probe < words + 300; ++probe) {
            const bool wordStart = probe < words;
            const std::size_t limit = wordStart || probe % 7 == 0 ? count + 1 : random() % (count + 1);
            const std::size_t from = wordStart ? probe * 64 : random() % (limit + 2);
            std::size_t expected = from;
            while (expected < std::min(limit, count) && !plain[expected]) ++expected;
            if (expected >= std::min(limit, count)) expected = limit;
            ASSERT_EQ(marks.Next(from, limit), from >= limit ? limit : expected)
                << when << ": count " << count << " from " << from << " limit " << limit;
        }
        for (std::size_t position = 0; position < count; position += 97) ASSERT_EQ(marks.Marked(position), plain[position]);
    };
    for (const std::size_t count : {20'000u, 4'096u, 4'097u, 12'345u, 70u, 9'000u, 0u, 8'192u}) {
        // A resize that cuts a word leaves the part kept unmarked; positions
        // kept keep their marks, new ones start unmarked.
        for (const std::size_t near : {count + 1, count + 5, count + 4'100}) set(near, true);
        for (std::size_t position = count / 64 * 64; position < count; ++position) set(position, false);
        marks.Resize(count);
        plain.resize(count, false);
        expectMarksFound("resized");
        for (std::size_t round = 0; round < 40 && count > 0; ++round) set(random() % count, true);
        // Words that held marks and hold none again.
        for (std::size_t round = 0; round < 4 && count > 0; ++round) {
            const std::size_t word = random() % count / 64 * 64;
            for (std::size_t position = word; position < word + 64; ++position) set(position, false);
        }
        expectMarksFound("marked");
    }
}

// Writes its number to the frame's record at each Update and FixedUpdate.
class Counter : public Component {
public:
    Counter(std::vector<int>& updates, std::vector<int>& fixedUpdates, int number)
        : _updates(updates), _fixedUpdates(fixedUpdates), _number(number) {}
    void Update() override { _updates.push_back(_number); }
    void FixedUpdate() override { _fixedUpdates.push_back(_number); }
    int Number() const { return _number; }

private:
    std::vector<int>& _updates;
    std::vector<int>& _fixedUpdates;
    int _number;
};

// Components for the look-ups by type: a class with no hook of its own, an
// interface (not a component) reached by a cross-cast, and classes that are
// both, one with its Component part first and one with it after the interface.
class Marker : public Component {};
class Labelled {
public:
    virtual ~Labelled() = default;
};
class LabelledMarker : public Marker, public Labelled {};
class LabelledFirst : public Labelled, public Marker {};

struct Made {
    Ref<GameObject> object;
    Counter* counter;
};

class WorldInactiveObjectsTest : public ::testing::Test {
protected:
    Made Make(Transform* parent = nullptr) {
        GameObject& object = world.CreateObject("object " + std::to_string(made.size() % 5), parent);
        object.SetTag(made.size() % 3 == 0 ? "Gold" : "Untagged");
        Counter& counter = object.AddComponent<Counter>(updates, fixedUpdates, static_cast<int>(made.size()));
        made.push_back({Ref<GameObject>(object), &counter});
        return made.back();
    }
    std::vector<Made> Alive() const {
        std::vector<Made> alive;
        for (const Made& entry : made) {
            if (!entry.object.IsEmpty()) alive.push_back(entry);
        }
        return alive;
    }

    // One random change: a new object (some under others), activation,
    // enabling, reparenting, destruction, or another component on an object
    // (so that objects hold several of one type, in add order among others).
    // `extra` may name one more kind of change, done with the object picked.
    void RandomChange(std::mt19937& random, const std::function<void(GameObject&)>& extra = {}) {
        std::vector<Made> alive = Alive();
        const auto kind = random() % (extra ? 9 : 8);
        if (alive.empty() || kind == 0) {
            Transform* parent = alive.empty() || random() % 2 ? nullptr : &alive[random() % alive.size()].object->GetTransform();
            Make(parent);
            return;
        }
        Made& pick = alive[random() % alive.size()];
        GameObject& object = *pick.object;
        try {
            if (kind == 1 || kind == 2) {
                object.SetActive(!object.ActiveSelf());
            } else if (kind == 3) {
                pick.counter->SetEnabled(!pick.counter->Enabled());
            } else if (kind == 4) {
                const Made& other = alive[random() % alive.size()];
                Transform& target = other.object->GetTransform();
                if (&target != &object.GetTransform() && !target.IsChildOf(object.GetTransform())) {
                    object.GetTransform().SetParent(random() % 3 == 0 ? nullptr : &target);
                }
            } else if (kind == 5) {
                if (random() % 4 == 0) world.Destroy(object);
            } else if (kind == 6) {
                object.AddComponent<Marker>();
            } else if (kind == 7) {
                if (random() % 2 == 0) {
                    object.AddComponent<LabelledMarker>();
                } else {
                    object.AddComponent<LabelledFirst>();
                }
            } else {
                extra(object);
            }
        } catch (const Core::ArgumentException&) {
            // Refused, as for a move of an object whose destruction is under way.
        }
    }

    // A plain walk: the components of type T on the objects active in the
    // hierarchy, in creation order, each object's in add order.
    template <class T>
    std::vector<T*> Expected() const {
        std::vector<T*> found;
        for (const Made& entry : made) {
            if (entry.object.IsEmpty() || !entry.object->ActiveInHierarchy()) continue;
            for (const auto& component : entry.object->Components()) {
                if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
            }
        }
        return found;
    }
    template <class T>
    bool LookUpsByTypeMatch() const {
        const std::vector<T*> expected = Expected<T>();
        return world.FindObjectsByType<T>() == expected &&
               world.FindAnyObjectByType<T>() == (expected.empty() ? nullptr : expected.front());
    }
    // Every look-up by type against the plain walk; `Labelled` only once
    // `withLabelled`, so its index is first built over a world already made.
    bool LookUpsMatch(bool withLabelled) const {
        return LookUpsByTypeMatch<Counter>() && LookUpsByTypeMatch<Marker>() && LookUpsByTypeMatch<Component>() &&
               LookUpsByTypeMatch<LabelledFirst>() && (!withLabelled || LookUpsByTypeMatch<Labelled>());
    }

    World world;
    std::vector<Made> made;  // creation order
    std::vector<int> updates, fixedUpdates;
};

TEST_F(WorldInactiveObjectsTest, PassesAndLookUpsSeeExactlyTheActiveObjectsInCreationOrder) {
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        for (int change = 0; change < 40; ++change) RandomChange(random);
        // The frame after the changes runs start hooks and destroys; the next
        // one is compared.
        world.Step(0.05f);
        updates.clear();
        fixedUpdates.clear();
        world.Step(0.05f);

        std::vector<int> live;
        std::vector<Counter*> onActiveObjects;
        std::vector<GameObject*> gold, named;
        for (const Made& entry : Alive()) {
            if (entry.counter->IsActiveAndEnabled()) live.push_back(entry.counter->Number());
            if (!entry.object->ActiveInHierarchy()) continue;
            onActiveObjects.push_back(entry.counter);
            if (entry.object->CompareTag("Gold")) gold.push_back(&*entry.object);
            if (entry.object->Name() == "object 2") named.push_back(&*entry.object);
        }
        ASSERT_EQ(updates, live) << "round " << round;
        // 0.05 s holds two or three fixed steps, each over the same components.
        ASSERT_EQ(fixedUpdates.size() / std::max<std::size_t>(live.size(), 1) >= 2, !live.empty());
        ASSERT_EQ(fixedUpdates.size() % std::max<std::size_t>(live.size(), 1), 0u);
        for (std::size_t i = 0; i < fixedUpdates.size(); ++i) ASSERT_EQ(fixedUpdates[i], live[i % live.size()]);
        ASSERT_EQ(world.FindObjectsByType<Counter>(), onActiveObjects);
        ASSERT_TRUE(LookUpsMatch(round >= 20)) << "round " << round;
        ASSERT_EQ(world.FindGameObjectsWithTag("Gold"), gold);
        ASSERT_EQ(world.FindWithTag("Gold"), gold.empty() ? nullptr : gold.front());
        ASSERT_EQ(world.Find("object 2"), named.empty() ? nullptr : named.front());
    }
}

TEST_F(WorldInactiveObjectsTest, ALookUpByTypeFindsTheSameWhileItsVersionHolds) {
    std::mt19937 random(4242);
    int held = 0;
    auto follow = [&]<class T>(std::uint64_t& version, std::vector<T*>& found) {
        const std::uint64_t now = world.ObjectsByTypeVersion<T>();
        std::vector<T*> list = world.FindObjectsByType<T>();
        if (now == version) {
            ++held;
            if (list != found) return false;
        }
        version = now;
        found = std::move(list);
        return true;
    };
    std::uint64_t markerVersion = world.ObjectsByTypeVersion<Marker>();
    std::uint64_t labelledVersion = world.ObjectsByTypeVersion<Labelled>();
    std::vector<Marker*> markers;
    std::vector<Labelled*> labelled;
    for (int change = 0; change < 2000; ++change) {
        if (change % 25 == 24) {
            world.Step(0.05f);  // destroys, and compacts the lists
        } else {
            RandomChange(random);
        }
        ASSERT_TRUE(follow(markerVersion, markers)) << "change " << change;
        ASSERT_TRUE(follow(labelledVersion, labelled)) << "change " << change;
    }
    // A version that moved at every change would say nothing.
    EXPECT_GT(held, 1000);
}

TEST_F(WorldInactiveObjectsTest, ChangesThatALookUpByTypeCannotSeeLeaveItsVersion) {
    GameObject& plain = *Make().object;
    GameObject& child = *Make(&plain.GetTransform()).object;
    GameObject& stand = *Make().object;
    GameObject& holder = *Make().object;
    Marker& marker = holder.AddComponent<Marker>();
    world.Step(0.02f);
    const std::vector<Marker*> found = world.FindObjectsByType<Marker>();
    const std::uint64_t version = world.ObjectsByTypeVersion<Marker>();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a holder moved", [&] { holder.GetTransform().SetPosition({4, 5, 6}); }},
        {"a holder re-parented", [&] { holder.GetTransform().SetParent(&stand.GetTransform()); }},
        {"a found component disabled", [&] { marker.SetEnabled(false); }},
        {"a component of another type added to a holder", [&] { holder.AddComponent<Counter>(updates, fixedUpdates, 99); }},
        {"an object without one deactivated", [&] { child.SetActive(false); }},
        {"an object without one destroyed, and the lists compacted before the holder", [&] {
             world.Destroy(plain);
             world.Step(0.02f);
         }},
        {"an object without one created", [&] { Make(); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(world.ObjectsByTypeVersion<Marker>(), version) << name;
        EXPECT_EQ(world.FindObjectsByType<Marker>(), found) << name;
    }
}

// Calls back from inside its hooks: creation, enabling, every frame and
// every physics step, disabling and destruction.
class Meddler : public Component {
public:
    explicit Meddler(std::function<void()> meddle) : _meddle(std::move(meddle)) {}
    void Awake() override { _meddle(); }
    void OnEnable() override { _meddle(); }
    void Update() override { _meddle(); }
    void FixedUpdate() override { _meddle(); }
    void OnDisable() override { _meddle(); }
    void OnDestroy() override { _meddle(); }

private:
    std::function<void()> _meddle;
};

TEST_F(WorldInactiveObjectsTest, LookUpsByTypeFollowChangesMadeFromInsideHooks) {
    LogCapture log(world.Log());
    std::mt19937 random(77);
    int checks = 0;
    int mismatches = 0;
    int depth = 0;  // a change made by a hook may run more hooks: those only check
    std::function<void()> meddle = [&] {
        if (depth == 0 && random() % 2 == 0) {
            ++depth;
            RandomChange(random, [&](GameObject& object) { object.AddComponent<Meddler>(meddle); });
            --depth;
        }
        ++checks;
        if (!LookUpsMatch(true)) ++mismatches;
    };
    for (int i = 0; i < 6; ++i) Make().object->AddComponent<Meddler>(meddle);
    for (int round = 0; round < 40 && mismatches == 0; ++round) {
        for (int change = 0; change < 10; ++change) {
            RandomChange(random, [&](GameObject& object) { object.AddComponent<Meddler>(meddle); });
        }
        world.Step(0.05f);
        ++checks;
        if (!LookUpsMatch(true)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0) << "of " << checks << " checks";
    EXPECT_GT(checks, 1000);
    EXPECT_TRUE(log.Lines().empty()) << "every hook returned normally";
}

// Frame hooks of one pass or both, kept from an intermediate class, private,
// or under a name that also names an overload: each is still called.
struct Ticks {
    int updates = 0;
    int fixedUpdates = 0;
};
// Holds the counts and has no frame hook of its own.
class Counting : public Component {
public:
    explicit Counting(Ticks& ticks) : ticks(ticks) {}

protected:
    Ticks& ticks;
};
class Ticking : public Counting {
public:
    using Counting::Counting;
    void Update() override { ++ticks.updates; }
    void FixedUpdate() override { ++ticks.fixedUpdates; }
};
class TickingByInheritance : public Ticking {
    using Ticking::Ticking;
};
class TickingPrivately : public Counting {
public:
    using Counting::Counting;

private:
    void Update() override { ++ticks.updates; }
    void FixedUpdate() override { ++ticks.fixedUpdates; }
};
class TickingWithOverloads : public Counting {
public:
    using Counting::Counting;
    void Update() override { ++ticks.updates; }
    void Update(int times) { ticks.updates += times; }
    void FixedUpdate() override { ++ticks.fixedUpdates; }
    void FixedUpdate(int times) { ticks.fixedUpdates += times; }
};
class UpdatingOnly : public Counting {
public:
    using Counting::Counting;
    void Update() override { ++ticks.updates; }
};
class FixedUpdatingOnly : public Counting {
public:
    using Counting::Counting;
    void FixedUpdate() override { ++ticks.fixedUpdates; }
};

template <class T>
class FrameHooksTest : public ::testing::Test {};
using TickingClasses = ::testing::Types<Ticking, TickingByInheritance, TickingPrivately, TickingWithOverloads,
                                        UpdatingOnly, FixedUpdatingOnly>;
TYPED_TEST_SUITE(FrameHooksTest, TickingClasses);

TYPED_TEST(FrameHooksTest, AClassWithFrameHooksReceivesThemAndOneWithoutIsPassedOver) {
    constexpr bool updates = !std::is_same_v<TypeParam, FixedUpdatingOnly>;
    constexpr bool fixedUpdates = !std::is_same_v<TypeParam, UpdatingOnly>;
    World world;
    Ticks ticks;
    GameObject& object = world.CreateObject("ticking");
    object.AddComponent<Marker>();
    object.AddComponent<TypeParam>(ticks);
    world.Step(0.02f);  // start hooks
    ticks = {};
    world.Step(0.02f);  // one Update and one FixedUpdate
    EXPECT_EQ(ticks.updates, updates ? 1 : 0);
    EXPECT_EQ(ticks.fixedUpdates, fixedUpdates ? 1 : 0);
    // The plain marker keeps Component's empty hooks, which the passes skip.
    static_assert(!Component::FrameHooksOf<Marker>().update && !Component::FrameHooksOf<Marker>().fixedUpdate);
    static_assert(Component::FrameHooksOf<TypeParam>().update == updates &&
                  Component::FrameHooksOf<TypeParam>().fixedUpdate == fixedUpdates);
}

// Changes its neighbours' activity from inside its own Update.
class Switcher : public Component {
public:
    void Update() override {
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
        if (spawnUnder) GetWorld().CreateObject("spawned", spawnUnder).AddComponent<Switcher>();
        hide = show = nullptr;
        spawnUnder = nullptr;
    }
    GameObject* hide = nullptr;
    GameObject* show = nullptr;
    Transform* spawnUnder = nullptr;
};

TEST_F(WorldInactiveObjectsTest, AnUpdateThatChangesLaterObjectsIsSeenByTheSamePass) {
    GameObject& switcherObject = world.CreateObject("switcher");
    Switcher& switcher = switcherObject.AddComponent<Switcher>();
    // Far apart in the lists, so the marks of the later ones lie in other words.
    for (int i = 0; i < 150; ++i) world.CreateObject("filler").SetActive(false);
    Made hidden = Make();
    for (int i = 0; i < 150; ++i) world.CreateObject("filler").SetActive(false);
    Made shown = Make();
    world.Step(0.05f);  // both start
    shown.object->SetActive(false);
    world.Step(0.05f);
    updates.clear();

    switcher.hide = &*hidden.object;
    switcher.show = &*shown.object;
    switcher.spawnUnder = &switcherObject.GetTransform();
    world.Step(0.05f);
    // The hidden one is skipped and the shown one (started before) updates in
    // the same pass; the object spawned in the pass joins from the next frame.
    EXPECT_EQ(updates, std::vector<int>{shown.counter->Number()});
    EXPECT_EQ(world.FindObjectsByType<Switcher>().size(), 2u);
}

}  // namespace
}  // namespace Vestrel::Engine
