// Inactive objects stay in the world's lists while its passes and look-ups
// skip them: the marks that make the skip cheap, the frame's passes and the
// look-ups after random activation, reparenting and destruction, checked
// against a plain walk over every object; and the changes a hook makes while
// a pass runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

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

    World world;
    std::vector<Made> made;  // creation order
    std::vector<int> updates, fixedUpdates;
};

TEST_F(WorldInactiveObjectsTest, PassesAndLookUpsSeeExactlyTheActiveObjectsInCreationOrder) {
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        // Changes between frames: new objects (some under others), activation,
        // enabling, reparenting and destruction.
        for (int change = 0; change < 40; ++change) {
            std::vector<Made> alive = Alive();
            const auto kind = random() % 6;
            if (alive.empty() || kind == 0) {
                Transform* parent = alive.empty() || random() % 2 ? nullptr
                                                                   : &alive[random() % alive.size()].object->GetTransform();
                Make(parent);
                continue;
            }
            Made& pick = alive[random() % alive.size()];
            GameObject& object = *pick.object;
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
            } else if (random() % 4 == 0) {
                world.Destroy(object);
            }
        }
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
        ASSERT_EQ(world.FindAnyObjectByType<Counter>(), onActiveObjects.empty() ? nullptr : onActiveObjects.front());
        ASSERT_EQ(world.FindGameObjectsWithTag("Gold"), gold);
        ASSERT_EQ(world.FindWithTag("Gold"), gold.empty() ? nullptr : gold.front());
        ASSERT_EQ(world.Find("object 2"), named.empty() ? nullptr : named.front());
    }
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
