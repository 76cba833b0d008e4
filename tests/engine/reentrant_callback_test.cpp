// Callbacks that change what is calling them: tweens that end themselves from
// their own callbacks, routine conditions that stop their own routine, routines
// that clear the scheduler, destroy hooks that change the dying subtree. Each
// case used to free storage still in use; under the address sanitizer it
// reported a use after free or a null coroutine resume.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

// Runs a table of named scenarios, each in a world of its own, through a single parameterized test
// body that only calls the scenario's function. The scenario sets up its objects, starts a tween,
// a routine or a destroy hook that acts on its own caller, steps a few frames and then checks
// counts. Tween scenarios share SelfTween, which keeps the tween handle next to the counters its
// callbacks write. Routine scenarios start coroutines on a Host, and hook scenarios define small
// components on the spot.
constexpr float Frame = 0.01f;

// Has no behavior of its own; routines are started through a component, so the scenarios need one
// to own them.
struct Host : Component {};

// A tween on a fresh object whose update calls back into the manager. The
// update reads its own captures after the call, so a closure destroyed by the
// call shows as a use after free.
struct SelfTween {
    explicit SelfTween(World& world) : target(world.CreateObject("target").GetTransform()) {}
    // The update and completion callbacks capture `this`, so the object must stay at the same
    // address until the tween has ended.
    void Start(World& world, float duration, std::function<void(SelfTween&)> onUpdate) {
        // The tween is registered under the transform's address, so KillAll and CompleteAll on
        // that transform reach it together with any Scale tween on the same transform.
        tween = world.Tweens().To(target.GetGameObject().Token(), &target, duration,
                                  [this, onUpdate = std::move(onUpdate)](float fraction) {
                                      // Recorded before the callback, so when the callback
                                      // completes the tween, the nested update's value lands
                                      // second in the list.
                                      fractions.push_back(fraction);
                                      onUpdate(*this);
                                      // Counts only updates whose callback came back. In a nested
                                      // update the inner call is counted before the outer one.
                                      ++updatesReturned;
                                  });
        // Tells the two ways of ending apart: killing leaves `completions` at 0, completing raises
        // it to 1.
        tween.OnComplete([this] { ++completions; });
    }
    Transform& target;
    Tween tween;
    std::vector<float> fractions;
    int updatesReturned = 0;
    int completions = 0;
};

struct ReentrantCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::function<void(World&)> run;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would print the raw
// bytes of the struct.
void PrintTo(const ReentrantCase& c, std::ostream* out) { *out << c.name; }

class ReentrantCallbackTest : public ::testing::TestWithParam<ReentrantCase> {};

TEST_P(ReentrantCallbackTest, RunsOnStorageThatStaysAlive) {
    // Declared outside the scenario, so the world outlives the scenario's locals. Callbacks that
    // capture those locals must have ended by the time the scenario returns.
    World world;
    GetParam().run(world);
}

// Steps until the tween has run its update once inside a frame, then a few more frames.
void StepPastFirstUpdate(World& world) {
    // Five frames make 0.05 s, far short of the 1 s and 5 s tweens, so one that has ended by then
    // was ended by a callback and did not run its course.
    for (int i = 0; i < 5; ++i) world.Step(Frame);
}

const ReentrantCase Cases[] = {
    {"UpdateKillsItsOwnTween",
     [](World& world) {
         SelfTween self(world);
         self.Start(world, 1.0f, [](SelfTween& s) { s.tween.Kill(); });
         StepPastFirstUpdate(world);
         EXPECT_EQ(self.fractions.size(), 1u);
         EXPECT_EQ(self.updatesReturned, 1);
         EXPECT_EQ(self.completions, 0);
         EXPECT_FALSE(self.tween.IsActive());
         EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
     }},
    {"UpdateCompletesItsOwnTween",
     [](World& world) {
         SelfTween self(world);
         // Complete runs the update once more with the final value, and that nested update calls
         // Complete again. The second call must do nothing, or the recursion would add fractions
         // past the two expected and complete more than once.
         self.Start(world, 1.0f, [](SelfTween& s) { s.tween.Complete(); });
         StepPastFirstUpdate(world);
         ASSERT_EQ(self.fractions.size(), 2u) << "its own update, then the final value from inside it";
         EXPECT_EQ(self.fractions[1], 1.0f);
         EXPECT_EQ(self.updatesReturned, 2);
         EXPECT_EQ(self.completions, 1);
         EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
     }},
    {"UpdateKillsAllOfItsTarget",
     [](World& world) {
         SelfTween self(world);
         // A second tween on the same target, so the call from inside the update has to end both
         // the running tween and one that is not running.
         world.Tweens().Scale(self.target, 2, 1.0f);
         self.Start(world, 1.0f, [&world](SelfTween& s) { world.Tweens().KillAll(&s.target); });
         StepPastFirstUpdate(world);
         EXPECT_EQ(self.updatesReturned, 1);
         EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
     }},
    {"UpdateCompletesAllOfItsTarget",
     [](World& world) {
         SelfTween self(world);
         world.Tweens().Scale(self.target, 2, 1.0f);
         self.Start(world, 1.0f, [&world](SelfTween& s) { world.Tweens().CompleteAll(&s.target); });
         StepPastFirstUpdate(world);
         EXPECT_EQ(self.completions, 1);
         // The scale can only be at its end value because CompleteAll put it there; 0.05 s of a 1
         // s tween have passed.
         EXPECT_EQ(self.target.LocalScale(), Vector3(2, 2, 2));
         EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
     }},
    {"UpdateClearsTheTweensAndStartsAnother",
     [](World& world) {
         SelfTween self(world);
         self.Start(world, 1.0f, [&world](SelfTween& s) {
             world.Tweens().Clear();
             // Started while the manager is still inside the update of a tween it has just
             // cleared. It lasts two frames of 0.01 s, so it finishes within the five steps.
             world.Tweens().Scale(s.target, 3, 0.02f);
         });
         StepPastFirstUpdate(world);
         EXPECT_EQ(self.updatesReturned, 1);
         EXPECT_EQ(self.target.LocalScale(), Vector3(3, 3, 3)) << "the tween started after the clear runs";
     }},
    {"CompletionKillsAllOfItsTargetWhileAnUpdateRuns",
     [](World& world) {
         SelfTween self(world);
         int otherCompletions = 0;
         // Reentry two levels deep: the update of `self` completes this tween, whose completion
         // kills all tweens of the target, including the one whose update is still on the stack.
         Tween other = world.Tweens().Scale(self.target, 2, 5.0f).OnComplete([&] {
             ++otherCompletions;
             world.Tweens().KillAll(&self.target);
         });
         self.Start(world, 1.0f, [&other](SelfTween&) { other.Complete(); });
         StepPastFirstUpdate(world);
         EXPECT_EQ(otherCompletions, 1);
         EXPECT_EQ(self.updatesReturned, 1) << "killed by the completion its update caused";
         EXPECT_EQ(self.completions, 0);
         EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
     }},
    {"ConditionStopsItsOwnRoutine",
     [](World& world) {
         Host& host = world.CreateObject("host").AddComponent<Host>();
         RoutineHandle handle;
         bool resumed = false;
         // The handle comes by reference because it is assigned only once StartRoutine has
         // returned; a copy taken at the call would stay empty.
         auto routine = [](Host& self, RoutineHandle& own, bool& after) -> Routine {
             // Sixty-four characters exceed the small-string buffers of the common standard
             // libraries, so the text has a heap block that is freed with the frame.
             std::string label(64, 'c');  // in the frame, read after the call that stops the routine
             co_await WaitUntil([&] {
                 self.StopRoutine(own);
                 return !label.empty();
             });
             after = true;
         };
         handle = host.StartRoutine(routine(host, handle, resumed));
         StepPastFirstUpdate(world);
         EXPECT_FALSE(resumed) << "a stopped routine is not resumed, even when its condition held";
         EXPECT_FALSE(world.Routines().IsRunning(handle));
         EXPECT_EQ(world.Routines().Count(), 0u);
     }},
    {"ConditionDeactivatesItsOwnObject",
     [](World& world) {
         Host& host = world.CreateObject("host").AddComponent<Host>();
         auto routine = [](Host& self) -> Routine {
             std::string label(64, 'c');
             co_await WaitWhile([&] {
                 self.GetGameObject().SetActive(false);
                 // False ends a WaitWhile, so the condition would let the routine go on in the
                 // very call that deactivated its object.
                 return label.empty();
             });
         };
         host.StartRoutine(routine(host));
         StepPastFirstUpdate(world);
         EXPECT_EQ(world.Routines().Count(), 0u);
     }},
    {"RoutineClearsTheScheduler",
     [](World& world) {
         Host& host = world.CreateObject("host").AddComponent<Host>();
         int steps = 0;
         auto waiting = [](int& count) -> Routine {
             co_await WaitForSeconds(1.0f);
             ++count;
         };
         auto clearing = [](World& w, int& count) -> Routine {
             std::string label(64, 'r');
             co_await NextFrame();
             w.Routines().Clear();
             count += static_cast<int>(label.size() / label.size());  // the step runs on to its next wait
             co_await NextFrame();
             ++count;
         };
         // One waiting routine is started before the clearing one and one after it, so the clear
         // drops entries on both sides of the routine being stepped.
         host.StartRoutine(waiting(steps));
         host.StartRoutine(clearing(world, steps));
         host.StartRoutine(waiting(steps));
         StepPastFirstUpdate(world);
         // 64 / 64 adds 1 after the clear; the increment behind the second wait would make it 2.
         EXPECT_EQ(steps, 1);
         EXPECT_EQ(world.Routines().Count(), 0u);
     }},
    {"ConditionClearsTheScheduler",
     [](World& world) {
         Host& host = world.CreateObject("host").AddComponent<Host>();
         auto routine = [](World& w) -> Routine {
             std::string label(64, 'c');
             co_await WaitUntil([&] {
                 w.Routines().Clear();
                 return !label.empty();
             });
         };
         host.StartRoutine(routine(world));
         // With two identical routines, whichever condition runs first clears the other as well,
         // which must then not be polled or resumed.
         host.StartRoutine(routine(world));
         StepPastFirstUpdate(world);
         EXPECT_EQ(world.Routines().Count(), 0u);
     }},
    {"DestroyHookCreatesAChildUnderItsObject",
     [](World& world) {
         struct Spawner : Component {
             Ref<GameObject> spawned;
             void OnDestroy() override {
                 GameObject& child = GetWorld().CreateObject("late child", &GetTransform());
                 child.AddComponent<Host>();
                 spawned = Ref<GameObject>(&child);
             }
         };
         GameObject& parent = world.CreateObject("parent");
         GameObject& dying = world.CreateObject("dying", &parent.GetTransform());
         auto& spawner = dying.AddComponent<Spawner>();
         // The plain reference dangles once the object is destroyed, so the check afterwards goes
         // through a Ref.
         Ref<Spawner> spawnerRef(spawner);
         world.Destroy(dying);
         world.Step(Frame);
         EXPECT_TRUE(spawnerRef.IsEmpty());
         EXPECT_EQ(world.ObjectCount(), 1u) << "the child created under the dying object went with it";
         EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
         // One more frame over the remaining hierarchy, where a leftover link to a freed object
         // would be followed.
         world.Step(Frame);
         EXPECT_EQ(world.RootObjects().size(), 1u);
     }},
    {"DestroyHookMovesObjectsInAndOutOfTheDyingSubtree",
     [](World& world) {
         struct Mover : Component {
             Transform* keep = nullptr;    // moved out before the destroy: survives
             Transform* child = nullptr;   // moved out by the hook: decided already, goes
             Transform* other = nullptr;   // moved in by the hook: refused
             void Update() override { keep->SetParent(other); }
             void OnDestroy() override {
                 child->SetParent(other);
             }
         };
         struct Taker : Component {
             Transform* other = nullptr;
             void OnDestroy() override { other->SetParent(&GetTransform()); }
         };
         // An exception from a destroy hook ends up in the log and does not reach the test, so the
         // capture must be in place before the destroy.
         LogCapture log(world.Log());
         GameObject& dying = world.CreateObject("dying");
         GameObject& other = world.CreateObject("other");
         GameObject& keep = world.CreateObject("keep", &dying.GetTransform());
         GameObject& child = world.CreateObject("child", &dying.GetTransform());
         auto& mover = dying.AddComponent<Mover>();
         mover.keep = &keep.GetTransform();
         mover.child = &child.GetTransform();
         mover.other = &other.GetTransform();
         // The opposite direction from the mover: a dying object tries to take a living one as its
         // child.
         child.AddComponent<Taker>().other = &other.GetTransform();
         Ref<GameObject> childRef(child);
         world.Step(Frame);  // starts the mover
         world.Destroy(dying);
         world.Step(Frame);
         EXPECT_TRUE(childRef.IsEmpty());
         // Only `keep` may be there; had the hook's move of `child` gone through, the count would
         // be 2. It is an ASSERT because the next line reads child 0.
         ASSERT_EQ(other.GetTransform().ChildCount(), 1) << "the hook's moves left no freed child behind";
         EXPECT_EQ(&other.GetTransform().GetChild(0), &keep.GetTransform());
         EXPECT_EQ(keep.GetTransform().Parent(), &other.GetTransform());
         EXPECT_EQ(other.GetTransform().Parent(), nullptr);
         const char* refused = ": A destroyed object neither moves in the hierarchy nor takes children.";
         EXPECT_TRUE(log.Contains(std::string("Exception in OnDestroy of \"dying\"") + refused));
         EXPECT_TRUE(log.Contains(std::string("Exception in OnDestroy of \"child\"") + refused));
         world.Step(Frame);
         // The two left are `other` and `keep`; `dying` and `child` are gone.
         EXPECT_EQ(world.ObjectCount(), 2u);
         EXPECT_EQ(keep.GetTransform().Position(), Vector3::Zero());
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReentrantCallbackTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ReentrantCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Vestrel::Engine
