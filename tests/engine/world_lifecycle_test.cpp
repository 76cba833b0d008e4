// Hook order of the world: builds, scene loads, activation, destruction and
// the frame order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/errors.h"
#include "engine/physics/collider.h"
#include "engine/world/world.h"
#include "tests/engine/hook_recorder.h"

namespace Vestrel::Engine {
namespace {

using Testing::HookRecorder;
using Testing::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a world through builds, scene loads, activation, frames and destruction, and compares the
// order of the hooks it calls. Recorder components append entries such as "a.Awake" to the shared
// journal, which tests clear between phases so that a check covers one phase. On an active object
// Awake and OnEnable come when a component is added or its build ends, Start in the next frame,
// and a requested destroy at a frame's end. FixedUpdate and Update are noted only with
// recordFrames set. Later tests throw from callbacks and put a physics module's calls into the
// same journal.
class WorldLifecycleTest : public ::testing::Test {
protected:
    World world;
    Journal journal;
};

TEST_F(WorldLifecycleTest, LoadedSceneRunsEveryCreationHookBeforeAnyStartHook) {
    world.RegisterScene(0, "Game", [this](World& w) {
        w.CreateObject("a").AddComponent<HookRecorder>(journal, "a");
        GameObject& b = w.CreateObject("b");
        b.AddComponent<HookRecorder>(journal, "b1");
        b.AddComponent<HookRecorder>(journal, "b2");
        EXPECT_THAT(journal, IsEmpty()) << "hooks run only once the scene is built";
    });
    world.LoadScene(0);
    // Outside a frame LoadScene works at once. Awake and OnEnable come in pairs, component by
    // component, and not as one round of Awake followed by one of OnEnable.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b1.Awake", "b1.OnEnable", "b2.Awake", "b2.OnEnable"));
    journal.clear();
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a.Start", "b1.Start", "b2.Start"));
}

TEST_F(WorldLifecycleTest, TemplateHooksRunInsideInstantiate) {
    ObjectTemplate coin("Coin", [this](GameObject& root) {
        root.AddComponent<HookRecorder>(journal, "root");
        GameObject& child = root.GetWorld().CreateObject("child", &root.GetTransform());
        child.AddComponent<HookRecorder>(journal, "child");
        GameObject& hidden = root.GetWorld().CreateObject("hidden", &root.GetTransform());
        hidden.SetActive(false);
        hidden.AddComponent<HookRecorder>(journal, "hidden");
    });
    // The call opens a build, runs the builder and closes the build before it returns, so the
    // journal is already filled on the next line.
    GameObject& made = world.Instantiate(coin, {1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(made.Name(), "Coin");
    EXPECT_EQ(made.GetTransform().Position(), Vector3(1, 2, 3));
    // Nothing from hidden is listed: a component on an inactive object gets no Awake until that
    // object is first activated.
    EXPECT_THAT(journal, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
    journal.clear();
    made.GetTransform().Find("hidden")->GetGameObject().SetActive(true);
    EXPECT_THAT(journal, ElementsAre("hidden.Awake", "hidden.OnEnable"));
}

TEST_F(WorldLifecycleTest, InstantiateUnderAParentKeepsTheTemplatesOwnPlacement) {
    GameObject& parent = world.CreateObject("parent");
    ObjectTemplate coin("Coin", [this](GameObject& root) {
        root.GetTransform().SetLocalPosition({0, 5, 0});
        root.AddComponent<HookRecorder>(journal, "coin");
    });
    // The overload with only a parent leaves the root's local position as the builder set it, (0,
    // 5, 0); the overload with a position places the root itself.
    GameObject& made = world.Instantiate(coin, &parent.GetTransform());
    EXPECT_EQ(made.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(made.GetTransform().LocalPosition(), Vector3(0, 5, 0));
    EXPECT_THAT(journal, ElementsAre("coin.Awake", "coin.OnEnable"));
}

TEST_F(WorldLifecycleTest, ATemplateThatThrowsStillEndsItsBuild) {
    ObjectTemplate broken("Broken", [this](GameObject& root) {
        root.AddComponent<HookRecorder>(journal, "made");
        throw std::runtime_error("half built");
    });
    // The exception reaches the caller, but the build is closed on the way out, so the components
    // added so far still get Awake and OnEnable. Both overloads are tried because each must close
    // its build.
    EXPECT_THROW(world.Instantiate(broken), std::runtime_error);
    EXPECT_THROW(world.Instantiate(broken, {1, 2, 3}, Quaternion::Identity()), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("made.Awake", "made.OnEnable", "made.Awake", "made.OnEnable"));
    journal.clear();
    // Hooks that run inside AddComponent are the proof: with a build still open they would be held
    // back.
    world.CreateObject("after").AddComponent<HookRecorder>(journal, "after");
    EXPECT_THAT(journal, ElementsAre("after.Awake", "after.OnEnable")) << "no build is left open";
    EXPECT_THROW(world.Instantiate(ObjectTemplate()), Core::ArgumentException);
}

TEST_F(WorldLifecycleTest, AddComponentOutsideABuildRunsItsHooksAtOnce) {
    GameObject& object = world.CreateObject("o");
    object.AddComponent<HookRecorder>(journal, "x");
    EXPECT_THAT(journal, ElementsAre("x.Awake", "x.OnEnable"));
}

TEST_F(WorldLifecycleTest, FrameOrderIsStartPhysicsUpdateRoutinesTweensDestroys) {
    struct Probe : Component {
        Journal* journal = nullptr;
        void Start() override {
            journal->push_back("Start");
            // The routine and the tween are both begun during the first frame, so neither writes
            // an entry until the second. The tween lasts 1 s, longer than the two frames, so it
            // does not complete here.
            StartRoutine(Run());
            GetWorld().Tweens().To(GetGameObject().Token(), this, 1.0f, [this](float) { journal->push_back("Tween"); });
        }
        void FixedUpdate() override { journal->push_back("FixedUpdate"); }
        void Update() override { journal->push_back("Update"); }
        void OnDestroy() override { journal->push_back("OnDestroy"); }
        Routine Run() {
            while (true) {
                co_await NextFrame();
                journal->push_back("Routine");
            }
        }
    };
    GameObject& object = world.CreateObject("probe");
    // Probe has no Awake or OnEnable, so nothing reads the null pointer before this assignment;
    // its Start runs only in Step.
    object.AddComponent<Probe>().journal = &journal;
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("Start", "FixedUpdate", "Update"));
    journal.clear();
    // Asked for before the frame, the destroy still waits until its end: the object takes part in
    // all the passes first.
    world.Destroy(object);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("FixedUpdate", "Update", "Routine", "Tween", "OnDestroy"));
}

TEST_F(WorldLifecycleTest, DeactivationDisablesTheSubtreeAndActivationEnablesItAgain) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.GetTransform());
    parent.AddComponent<HookRecorder>(journal, "p");
    child.AddComponent<HookRecorder>(journal, "c");
    world.Step(0.02f);
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Only the state in the hierarchy changes. The child's own flag stays true, which is what
    // brings it back when the parent returns.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable"));
    journal.clear();

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.OnEnable", "c.OnEnable"));
    journal.clear();
    world.Step(0.02f);
    EXPECT_THAT(journal, IsEmpty()) << "start hooks run once only";
}

TEST_F(WorldLifecycleTest, InactiveObjectsWaitForActivationBeforeTheirCreationHook) {
    GameObject& object = world.CreateObject("o");
    object.SetActive(false);
    object.AddComponent<HookRecorder>(journal, "x");
    world.Step(0.02f);
    EXPECT_THAT(journal, IsEmpty());
    object.SetActive(true);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("x.Awake", "x.OnEnable", "x.Start"));
}

TEST_F(WorldLifecycleTest, DisabledComponentIsAwakeButNotLive) {
    GameObject& object = world.CreateObject("o");
    // The open build holds back the hooks until the component has been disabled. Without it
    // AddComponent would run Awake and OnEnable at once.
    world.BeginBuild();
    auto& recorder = object.AddComponent<HookRecorder>(journal, "x");
    recorder.recordFrames = true;
    recorder.SetEnabled(false);
    world.EndBuild();
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("x.Awake"));
    recorder.SetEnabled(true);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update"));
}

TEST_F(WorldLifecycleTest, HandlesReadEmptyAfterDestroyAndDestroyTwiceIsHarmless) {
    GameObject& object = world.CreateObject("o");
    GameObject& child = world.CreateObject("child", &object.GetTransform());
    auto& recorder = child.AddComponent<HookRecorder>(journal, "c");
    Ref<GameObject> objectRef(object);
    Ref<Transform> childTransform(child.GetTransform());
    Ref<HookRecorder> recorderRef(recorder);
    Ref<Component> asComponent = recorderRef;

    world.Destroy(object);
    // A second request for the same object is absorbed: the journal below holds a single
    // c.OnDestroy.
    world.Destroy(object);
    EXPECT_TRUE(objectRef) << "destruction waits for the end of the frame";
    world.Step(0.02f);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(childTransform.IsEmpty());
    EXPECT_TRUE(recorderRef.IsEmpty());
    EXPECT_TRUE(asComponent.IsEmpty());
    EXPECT_THROW(recorderRef->Enabled(), Core::NullReferenceException);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"))
        << "a child of an object destroyed before its first frame gets no start hook either";
    EXPECT_EQ(world.ObjectCount(), 0u);
    world.Step(0.02f);
    EXPECT_EQ(journal.size(), 4u);
}

// A component seen through two interfaces: each interface part sits at its own
// address inside the object.
struct FirstFace {
    // The virtual functions matter: without them both interfaces would be empty classes, whose
    // parts may share one address, and the check that they differ could fail.
    virtual ~FirstFace() = default;
    virtual int First() const { return 1; }
};
struct SecondFace {
    virtual ~SecondFace() = default;
    virtual int Second() const { return 2; }
};
class TwoFaced : public Component, public FirstFace, public SecondFace {};

TEST_F(WorldLifecycleTest, HandlesOfDifferentTypesToOneObjectCompareEqual) {
    auto& both = world.CreateObject("both").AddComponent<TwoFaced>();
    auto& other = world.CreateObject("other").AddComponent<TwoFaced>();
    Ref<TwoFaced> whole(both);
    Ref<FirstFace> first(static_cast<FirstFace&>(both));
    Ref<SecondFace> second(static_cast<SecondFace&>(both));
    // A precondition of the test: with equal addresses a plain pointer comparison would pass as
    // well.
    ASSERT_NE(static_cast<const void*>(first.Get()), static_cast<const void*>(second.Get()));

    // Equality must go by the object a handle belongs to and not by the address it stores.
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(whole == second);
    EXPECT_TRUE(whole.As<SecondFace>() == first);
    EXPECT_FALSE(Ref<SecondFace>(static_cast<SecondFace&>(other)) == first);
}

TEST_F(WorldLifecycleTest, DelayedDestroyCountsScaledSeconds) {
    GameObject& object = world.CreateObject("o");
    Ref<GameObject> handle(object);
    world.Destroy(object, 0.1f);
    // 0.1 s is 20 frames of 0.005 s: the handle must last through frame 19 and be empty after
    // frame 20.
    for (int frame = 1; frame < 20; ++frame) {
        world.Step(0.005f);
        ASSERT_TRUE(handle) << "frame " << frame;
    }
    world.Step(0.005f);
    EXPECT_FALSE(handle);
}

TEST_F(WorldLifecycleTest, ObjectDestroyedBeforeItsFirstFrameGetsNoStartHook) {
    GameObject& object = world.CreateObject("o");
    object.AddComponent<HookRecorder>(journal, "x");
    // The destroy itself waits for the end of the frame, but an object already marked is passed
    // over when Start hooks run.
    world.Destroy(object);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"));
}

TEST_F(WorldLifecycleTest, SceneReloadKeepsSurvivorsAndRebuildsTheRest) {
    int builds = 0;
    world.RegisterScene(3, "Game", [&](World& w) {
        ++builds;
        w.CreateObject("scenery").AddComponent<HookRecorder>(journal, "scenery" + std::to_string(builds));
    });
    world.LoadScene(3);
    GameObject& keeper = world.CreateObject("keeper");
    GameObject& keptChild = world.CreateObject("keptChild", &keeper.GetTransform());
    keeper.AddComponent<HookRecorder>(journal, "keeper");
    // The mark is put on the child, yet its root must survive too: keeper is checked after two
    // reloads.
    world.DontDestroyOnLoad(keptChild);
    Ref<GameObject> firstScenery(world.Find("scenery"));
    world.Time().SetTimeScale(0.5f);
    world.Step(0.02f);
    journal.clear();

    struct Reloader : Component {
        // It asks in every Update, so each frame it takes part in ends with a load. Loading on the
        // spot would destroy objects under the pass that is still updating them.
        void Update() override { GetWorld().LoadScene(3); }
    };
    keeper.AddComponent<Reloader>();
    world.Step(0.02f);  // the reloader starts and asks for a load, carried out at the end of the frame
    EXPECT_EQ(builds, 2);
    journal.clear();
    world.Step(0.02f);
    EXPECT_EQ(builds, 3);
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_FALSE(firstScenery);
    EXPECT_NE(world.Find("scenery"), nullptr);
    EXPECT_EQ(world.ActiveSceneIndex(), 3);
    EXPECT_EQ(world.Time().TimeScale(), 0.5f) << "a load keeps the time scale";
    // The load comes at the end of the frame, after time has advanced, so the level clock reads
    // exactly 0 while the total time goes on.
    EXPECT_EQ(world.Time().TimeSinceLevelLoad(), 0.0f);
    EXPECT_GT(world.Time().Time(), 0.0f);
    // The second scenery starts and is torn down in one frame, and all its hooks come before the
    // third is built. There is no entry for keeper, since a load leaves survivors alone.
    EXPECT_THAT(journal, ElementsAre("scenery2.Start", "scenery2.OnDisable", "scenery2.OnDestroy", "scenery3.Awake",
                                     "scenery3.OnEnable"));
}

TEST_F(WorldLifecycleTest, LookUpsFindActiveObjectsInCreationOrder) {
    GameObject& first = world.CreateObject("first");
    GameObject& second = world.CreateObject("second");
    first.SetTag("Wallet");
    second.SetTag("Wallet");
    auto& a = first.AddComponent<HookRecorder>(journal, "a");
    auto& b = second.AddComponent<HookRecorder>(journal, "b");
    EXPECT_EQ(world.FindWithTag("Wallet"), &first);
    EXPECT_EQ(world.FindAnyObjectByType<HookRecorder>(), &a);
    first.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Wallet"), &second);
    EXPECT_EQ(world.FindAnyObjectByType<HookRecorder>(), &b);
    EXPECT_EQ(world.FindWithTag("None"), nullptr);
}

TEST_F(WorldLifecycleTest, ComponentLookUpsByClassAndInterface) {
    struct Marker {
        // Marker does not derive from Component, so the look-ups must find it through the
        // component's actual type.
        virtual ~Marker() = default;
    };
    struct Marked : Component, Marker {};
    GameObject& root = world.CreateObject("root");
    GameObject& child = world.CreateObject("child", &root.GetTransform());
    GameObject& hidden = world.CreateObject("hidden", &root.GetTransform());
    hidden.SetActive(false);
    auto& hiddenMarked = hidden.AddComponent<Marked>();
    auto& childMarked = child.AddComponent<Marked>();
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), static_cast<Marker*>(&childMarked));
    // Inactive objects are left out unless asked for: 1 by default, 2 with true.
    EXPECT_EQ(root.GetComponentsInChildren<Marked>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marked>(true).size(), 2u);
    EXPECT_EQ(hidden.GetComponentInParent<Marked>(), &hiddenMarked);
    Ref<Marker> asInterface(child.GetComponent<Marker>());
    EXPECT_TRUE(asInterface);
    EXPECT_EQ(Ref<Component>(childMarked).As<Marker>(), asInterface);
}

TEST_F(WorldLifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log(world.Log());
    world.CreateObject("bad").AddComponent<Thrower>();
    auto& good = world.CreateObject("good").AddComponent<HookRecorder>(journal, "good");
    good.recordFrames = true;
    world.Step(0.02f);
    EXPECT_TRUE(log.Contains("Exception in Update of \"bad\": boom"));
    EXPECT_EQ(journal.back(), "good.Update");
}

// Something thrown that is not a std::exception, from each kind of callback
// the frame runs: logged as many times as the callback runs, and a routine or
// tween that threw ends.
struct ForeignThrowCase {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(World&)> arm;
    const char* logged;
    // Counted over three frames: 3 for a hook called in each frame, 1 for a callback that is not
    // called again.
    int timesLogged;
};

// GoogleTest finds this through the type's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ForeignThrowCase& c, std::ostream* out) { *out << c.name; }

class ForeignExceptionTest : public ::testing::TestWithParam<ForeignThrowCase> {};

TEST_P(ForeignExceptionTest, IsLoggedAndStaysInsideTheFrame) {
    const ForeignThrowCase& c = GetParam();
    World world;
    // Set up before arm runs, because the contact case already logs there.
    LogCapture log(world.Log());
    c.arm(world);
    for (int i = 0; i < 3; ++i) ASSERT_NO_THROW(world.Step(0.02f));
    auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), c.logged), c.timesLogged);
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

struct Thrower : Component {
    // An int carries no what(), so the log can only say "unknown exception", and a handler for
    // std::exception alone would miss it.
    void Update() override { throw 42; }
};

struct ContactThrower : Component {
    void OnTriggerEnter(Collider&) override { throw 42; }
};

// Leaves its trigger contact by deactivating its object in its second frame.
struct ExitThrower : Component {
    int frames = 0;
    void Update() override {
        // The first frame lets the contact begin; deactivating in the second ends it. An inactive
        // object gets no third Update, so the exit hook throws just once.
        if (++frames == 2) GetGameObject().SetActive(false);
    }
    void OnTriggerExit(Collider&) override { throw 42; }
};

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ForeignExceptionTest,
    ::testing::Values(
        ForeignThrowCase{"FrameHook", [](World& w) { w.CreateObject("bad").AddComponent<Thrower>(); },
                         "Exception in Update of \"bad\": unknown exception", 3},
        ForeignThrowCase{"ContactHook",
                         [](World& w) {
                             GameObject& bad = w.CreateObject("bad");
                             bad.AddComponent<ContactThrower>();
                             // Calls the contact hook directly, outside a frame, so the exception
                             // must be caught while sending and not in Step.
                             bad.SendTriggerEnter(w.CreateObject("other").AddComponent<SphereCollider>());
                         },
                         "Exception in a contact hook of \"bad\": unknown exception", 1},
        ForeignThrowCase{"ExitHookOfADeactivatedObject",
                         [](World& w) {
                             GameObject& bad = w.CreateObject("bad");
                             bad.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
                             bad.AddComponent<ExitThrower>();
                             w.CreateObject("other").AddComponent<SphereCollider>(1.0f);
                         },
                         "Exception in a contact hook of \"bad\": unknown exception", 1},
        ForeignThrowCase{"Tween",
                         [](World& w) {
                             GameObject& target = w.CreateObject("target");
                             // A 1 s tween would be called in all three frames; the single log
                             // entry shows that it is dropped after its first throw.
                             w.Tweens().To(target.Token(), &target, 1.0f, [](float) { throw 42; });
                         },
                         "Exception in a tween: unknown exception", 1},
        ForeignThrowCase{"RoutineCondition",
                         [](World& w) {
                             struct Host : Component {};
                             // The lambda captures nothing, as it is gone when arm returns: a
                             // coroutine lambda's captures live in the lambda object and not in
                             // the coroutine frame.
                             auto waiting = []() -> Routine { co_await WaitUntil([]() -> bool { throw 42; }); };
                             w.CreateObject("host").AddComponent<Host>().StartRoutine(waiting());
                         },
                         "Exception in a step routine's condition: unknown exception", 1}),
    [](const ::testing::TestParamInfo<ForeignThrowCase>& info) { return info.param.name; });

// A physics module that writes what the world tells it into the journal.
class RecordingPhysics : public PhysicsModule {
public:
    explicit RecordingPhysics(Journal& journal) : _journal(journal) {}
    void Step(float fixedDelta) override { _journal.push_back("Physics.Step " + std::to_string(fixedDelta)); }
    void OnComponentEnabled(Component& component) override {
        _journal.push_back("Physics.Enabled " + component.GetGameObject().Name());
    }
    // Writes one entry per call and not per component, so the journal shows whether a subtree is
    // reported as one batch.
    void OnComponentsDisabling(std::span<Component* const> components) override {
        _journal.push_back("Physics.Disabling " + std::to_string(components.size()));
    }
    void OnComponentDestroying(Component& component) override {
        _journal.push_back("Physics.Destroying " + component.GetGameObject().Name());
    }

private:
    Journal& _journal;
};

TEST_F(WorldLifecycleTest, PhysicsModuleIsDrivenAtStepTwoAndHearsOfActivationFirst) {
    world.SetPhysics(std::make_unique<RecordingPhysics>(journal));
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.GetTransform());
    parent.AddComponent<HookRecorder>(journal, "p").recordFrames = true;
    child.AddComponent<HookRecorder>(journal, "c");
    // The module is told after the component's own OnEnable, whereas on deactivation it is told
    // before any OnDisable.
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "Physics.Enabled parent", "c.Awake", "c.OnEnable",
                                     "Physics.Enabled child"));
    journal.clear();
    world.Step(0.05f);  // two fixed steps of 0.02 s, 0.01 s carried over
    EXPECT_THAT(journal, ElementsAre("p.Start", "c.Start", "p.FixedUpdate", "Physics.Step 0.020000",
                                     "p.FixedUpdate", "Physics.Step 0.020000", "p.Update"));
    journal.clear();
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Physics.Disabling 2", "p.OnDisable", "c.OnDisable"));
    journal.clear();
    world.Destroy(parent);
    // The 0.01 s left over and this 0.01 s make one full step of 0.02 s. No second OnDisable
    // follows, as both components were disabled above.
    world.Step(0.01f);
    EXPECT_THAT(journal, ElementsAre("Physics.Step 0.020000", "Physics.Destroying parent", "p.OnDestroy",
                                     "Physics.Destroying child", "c.OnDestroy"))
        << "an inactive object's frame hooks do not run; the carried-over time makes a step";
}

TEST_F(WorldLifecycleTest, AChainDeeperThanTheCallStackIsWalkedToItsEnd) {
    constexpr int Depth = 100'000;
    GameObject& root = world.CreateObject("root");
    Transform* leaf = &root.GetTransform();
    for (int i = 1; i < Depth; ++i) {
        leaf = &world.CreateObject("link", leaf).GetTransform();
        leaf->SetLocalPosition({1, 0, 0});
    }
    leaf->GetGameObject().AddComponent<HookRecorder>(journal, "leaf");
    // Each of the 99,999 links under the root adds 1. Whole numbers below 2^24 are exact in a
    // float, so the sum can be compared for equality.
    EXPECT_EQ(leaf->Position(), Vector3(Depth - 1, 0, 0));
    leaf->SetPosition({0, 2, 0});
    // The leaf's parent is at x = 99,998, so world x = 0 needs a local x of -99,998, which is 2 -
    // Depth.
    EXPECT_EQ(leaf->LocalPosition(), Vector3(2 - Depth, 2, 0));
    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("leaf.Awake", "leaf.OnEnable", "leaf.OnDisable"));
    world.Destroy(root);
    world.Step(0.02f);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(journal.back(), "leaf.OnDestroy");
}

TEST_F(WorldLifecycleTest, TwoWorldsAreIndependent) {
    World other;
    world.CreateObject("here");
    world.Time().SetTimeScale(0);
    // Only other is stepped, so world must stay at frame 0, and the zero time scale of world must
    // not show in other.
    other.Step(0.5f);
    EXPECT_EQ(other.Find("here"), nullptr);
    EXPECT_EQ(other.Time().TimeScale(), 1.0f);
    EXPECT_EQ(world.Time().FrameCount(), 0);
}

}  // namespace
}  // namespace Vestrel::Engine
