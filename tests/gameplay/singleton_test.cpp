// Scene singletons: one per world and type, duplicates removed, survival
// across reloads, and Instance read before the component's creation hook.
#include <gtest/gtest.h>

#include "engine/world/world.h"
#include "gameplay/core/singleton.h"

namespace Vestrel::Game {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::World;

// Passes itself as the template argument, so the singleton record belongs to this type. The
// counter shows that the start hook runs once and is not repeated for an instance that is kept.
struct Facade : Singleton<Facade> {
    int starts = 0;
    void Start() override { ++starts; }
};

// A second type with nothing of its own, used to show that Instance does not mix up records of
// different types.
struct Other : Singleton<Other> {};

class SingletonTest : public ::testing::Test {
protected:
    // A scene with `copies` objects carrying a Facade.
    void RegisterScene(int copies, bool dontDestroy) {
        // The loader runs later, at LoadScene, when this function has long returned, so both
        // arguments are captured by value. Objects are named by index: two copies give facade0 and
        // facade1.
        world.RegisterScene(0, "Game", [copies, dontDestroy](World& w) {
            for (int i = 0; i < copies; ++i) {
                w.CreateObject("facade" + std::to_string(i)).AddComponent<Facade>().dontDestroy = dontDestroy;
            }
        });
    }
    World world;
};

TEST_F(SingletonTest, TheFirstCreationHookWinsAndTheDuplicateDestroysItsObject) {
    RegisterScene(2, false);
    world.LoadScene(0);
    // No Step has run yet, so the duplicate must already be gone when LoadScene returns. The first
    // object created keeps the record.
    EXPECT_EQ(world.Find("facade1"), nullptr) << "gone before any start hook";
    ASSERT_NE(world.Find("facade0"), nullptr);
    Facade& instance = Facade::Instance(world);
    EXPECT_EQ(&instance.GetGameObject(), world.Find("facade0"));
    world.Step(0.02f);
    EXPECT_EQ(instance.starts, 1);
}

TEST_F(SingletonTest, InstanceWithoutAnyCreatesOneObjectNamedAfterTheType) {
    Facade& first = Facade::Instance(world);
    Facade& second = Facade::Instance(world);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.GetGameObject().Name(), "Facade");
    // Has to be checked before the next line, because Other::Instance adds a second object to the
    // same world.
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_NE(static_cast<void*>(&Other::Instance(world)), static_cast<void*>(&first)) << "each type has its own record";
}

TEST_F(SingletonTest, DontDestroySurvivesAReloadAndTheReloadedCopyRemovesItself) {
    world.RegisterScene(0, "Game", [](World& w) {
        // Under a parent: the creation hook makes it a root before keeping it.
        GameObject& holder = w.CreateObject("holder");
        w.CreateObject("facade", &holder.GetTransform()).AddComponent<Facade>().dontDestroy = true;
    });
    world.LoadScene(0);
    Facade& first = Facade::Instance(world);
    Ref<Facade> firstRef(first);
    // The loader put the facade under the holder, so a null parent shows that the creation hook
    // detached it. Otherwise it would go down with the holder in the second load.
    EXPECT_EQ(first.GetTransform().Parent(), nullptr);
    world.Step(0.02f);
    world.LoadScene(0);  // the holder goes; the kept facade stays
    EXPECT_TRUE(firstRef);
    // The second load created another facade. Its creation hook found the record taken, so just
    // the kept one is left.
    EXPECT_EQ(world.FindObjectsByType<Facade>().size(), 1u);
    EXPECT_EQ(&Facade::Instance(world), &first);
    world.Step(0.02f);
    // The step after the reload must not start the kept instance a second time.
    EXPECT_EQ(first.starts, 1);
}

TEST_F(SingletonTest, WithoutDontDestroyAReloadBringsAFreshInstance) {
    RegisterScene(1, false);
    world.LoadScene(0);
    // A Ref is used because the object goes with the reload. Comparing plain addresses would prove
    // little, since a new object may be given the same memory.
    Ref<Facade> first(Facade::Instance(world));
    world.LoadScene(0);
    EXPECT_FALSE(first) << "the record of a destroyed object reads empty";
    Facade& second = Facade::Instance(world);
    // The name tells where the instance came from: facade0 was made by the scene loader, while one
    // created by Instance itself would be called Facade.
    EXPECT_EQ(second.GetGameObject().Name(), "facade0");
}

TEST_F(SingletonTest, InstanceBeforeTheCreationHookKeepsThatComponent) {
    struct EarlyReader : Engine::Component {
        Facade* seen = nullptr;
        void Awake() override { seen = &Facade::Instance(GetWorld()); }
    };
    EarlyReader* reader = nullptr;
    world.RegisterScene(0, "Game", [&reader](World& w) {
        // The reader is created first, so its Awake runs before that of the facade. Instance then
        // has to find a component that is in the scene but has not recorded itself yet, instead of
        // creating a new one.
        reader = &w.CreateObject("reader").AddComponent<EarlyReader>();
        w.CreateObject("facade").AddComponent<Facade>().dontDestroy = true;
    });
    world.LoadScene(0);
    ASSERT_NE(world.Find("facade"), nullptr) << "its own creation hook must not destroy it";
    EXPECT_EQ(reader->seen, world.Find("facade")->GetComponent<Facade>());
    // Being recorded early must not make the creation hook skip its other work: the facade still
    // has to be marked as kept across loads.
    EXPECT_TRUE(world.Find("facade")->SurvivesSceneLoads());
    EXPECT_EQ(world.FindObjectsByType<Facade>().size(), 1u);
}

TEST_F(SingletonTest, WorldsKeepSeparateRecords) {
    World other;
    // Compares the worlds of the two instances: if the record were shared, the second call would
    // return the instance from the first world.
    EXPECT_NE(&Facade::Instance(world).GetWorld(), &Facade::Instance(other).GetWorld());
}

}  // namespace
}  // namespace Vestrel::Game
