/*
 * Drives a World through physics steps of 0.02 seconds and checks which contact hooks fire, in
 * what order, and what the spatial queries answer. Most scenes are built with the fixture's Make,
 * which gives each object a Recorder that writes its hooks into one shared journal. A test usually
 * builds a scene, steps it, clears the journal, makes one change, steps again and compares the
 * whole journal, so that missing, repeated and misordered hooks all fail. Creation order matters
 * throughout, because the older collider of a pair is expected to hear first. Parameterised suites
 * cover the pair table, changes to standing colliders, and shapes and rays that are not finite.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log_sink.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"
#include "tests/engine/physics/contact_recorder.h"

namespace Vestrel::Engine {
namespace {

// None means that no Rigidbody is added at all, which differs from a kinematic one: two solid
// colliders report a hit only when at least one of them has a Dynamic body.
enum class Body { None, Kinematic, Dynamic };

struct PhysicsFixture : ::testing::Test {
    World world;
    // Bound from `world`, so it must stay declared after it: members are initialised in
    // declaration order.
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    Journal journal;

    // With the default radius of 0.5, two objects touch when their centres are less than 1 apart.
    // The order of calls to this method sets the order of colliders, and the expected journals and
    // query results depend on it. The world owns the object, so the reference is good only while
    // the object lives there.
    GameObject& Make(const std::string& name, Vector3 position, bool trigger = false, Body body = Body::None,
                     float radius = 0.5f, int layer = 0) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        // The body goes on before the collider, so the collider belongs to it from the start.
        // Dynamic sets kinematic to false explicitly instead of leaning on the default.
        if (body != Body::None) object.AddComponent<Rigidbody>().SetIsKinematic(body == Body::Kinematic);
        object.AddComponent<SphereCollider>(radius).SetIsTrigger(trigger);
        object.AddComponent<Recorder>(journal);
        return object;
    }
    // Each turn advances the world by exactly one physics step, so 50 steps make one second and a
    // speed of 100 carries a body 2 units per step.
    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(0.02f);
    }
};

// One row of the contact table: how A and B are set up, whether their layers ignore each other,
// and the whole journal expected after three steps. An empty journal means that the pair must stay
// silent.
struct PairCase {
    const char* name;
    bool aTrigger;
    Body aBody;
    bool bTrigger;
    Body bBody;
    bool layersIgnored;
    Journal expected;
};

class ContactTableTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactTableTest, OverlappingPair) {
    const PairCase& c = GetParam();
    Make("A", {0, 0, 0}, c.aTrigger, c.aBody, 0.5f, 8);
    // The centres are 0.8 apart and the radii add up to 1.0, so the pair overlaps by 0.2 from the
    // first step. A silent row is therefore silent because of its rules and not its distance.
    Make("B", {0.8f, 0, 0}, c.bTrigger, c.bBody, 0.5f, 9);
    if (c.layersIgnored) physics.Layers().IgnoreLayerCollision(8, 9);
    // Three steps instead of one, so that a contact reported again at every step would lengthen
    // the journal and fail.
    StepPhysics(3);
    EXPECT_EQ(journal, c.expected) << c.name;
}

// The rows state the rules: a pair with a trigger reports an enter on both sides even when neither
// has a body, a solid pair needs a dynamic body to report a hit, and ignored layers silence both
// kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactTableTest,
    ::testing::Values(
        PairCase{"trigger_and_static", true, Body::None, false, Body::None, false, {"A enter B", "B enter A"}},
        PairCase{"trigger_and_kinematic", false, Body::Kinematic, true, Body::None, false, {"A enter B", "B enter A"}},
        PairCase{"two_triggers", true, Body::None, true, Body::Dynamic, false, {"A enter B", "B enter A"}},
        PairCase{"trigger_on_ignored_layers", true, Body::Dynamic, false, Body::None, true, {}},
        PairCase{"two_statics", false, Body::None, false, Body::None, false, {}},
        PairCase{"static_and_kinematic", false, Body::None, false, Body::Kinematic, false, {}},
        PairCase{"two_kinematic", false, Body::Kinematic, false, Body::Kinematic, false, {}},
        PairCase{"dynamic_and_static", false, Body::Dynamic, false, Body::None, false, {"A hit B", "B hit A"}},
        PairCase{"kinematic_and_dynamic", false, Body::Kinematic, false, Body::Dynamic, false, {"A hit B", "B hit A"}},
        PairCase{"dynamic_on_ignored_layers", false, Body::Dynamic, false, Body::Dynamic, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// B is made first, so its line comes first both when the contact starts and when it ends, although
// A is the trigger. B starts 5 units away and is moved to 0.5 before the first step, so the order
// follows age and not the order of arrival.
TEST_F(PhysicsFixture, ContactsEndWhenApartAndTheOlderColliderHearsFirst) {
    GameObject& b = Make("B", {5, 0, 0});
    Make("A", {0, 0, 0}, true);
    b.GetTransform().SetPosition({0.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"B enter A", "A enter B"}));
    journal.clear();
    StepPhysics(2);
    EXPECT_TRUE(journal.empty()) << "one enter per contact";
    b.GetTransform().SetPosition({5, 0, 0});
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"B exit A", "A exit B"}));
}

// Both objects stay at the origin throughout, so only the layers decide. Layers 3 and 4 may touch
// while 3 and 5 may not: moving the boat to 5 ends the contact at the next step, and moving it
// back to 4 starts a new one.
TEST_F(PhysicsFixture, LayerChangeMidContactEndsAndRestartsIt) {
    Make("Zone", {0, 0, 0}, true, Body::None, 1.0f, 3);
    GameObject& boat = Make("Boat", {0, 0, 0}, false, Body::Kinematic, 0.5f, 4);
    physics.Layers().IgnoreLayerCollision(3, 5);
    StepPhysics();
    journal.clear();
    boat.SetLayer(5);
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Zone exit Boat", "Boat exit Zone"}));
    journal.clear();
    boat.SetLayer(4);
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Zone enter Boat", "Boat enter Zone"}));
}

TEST_F(PhysicsFixture, ActivatedInsideAVolumeGetsAnEnter) {
    Make("Zone", {0, 0, 0}, true, Body::None, 2.0f);
    GameObject& gate = Make("Gate", {0.5f, 0, 0});
    gate.SetActive(false);
    // Drops whatever the deactivation itself recorded, so that the two steps that follow must add
    // nothing of their own.
    journal.clear();
    StepPhysics(2);
    EXPECT_TRUE(journal.empty());
    gate.SetActive(true);
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Zone enter Gate", "Gate enter Zone"}));
}

// The exits are delivered inside SetActive(false), with no step in between. Both sides hear the
// exit while the boat has not yet run its disable hooks, and the child's disable comes after its
// parent's.
TEST_F(PhysicsFixture, DeactivatedInsideAVolumeExitsBeforeItsDisableHooks) {
    Make("Zone", {0, 0, 0}, true, Body::None, 2.0f);
    GameObject& boat = Make("Boat", {0.5f, 0, 0}, false, Body::Kinematic);
    GameObject& child = world.CreateObject("Child", &boat.GetTransform());
    child.AddComponent<Recorder>(journal);
    StepPhysics();
    journal.clear();
    boat.SetActive(false);
    EXPECT_EQ(journal, (Journal{"Zone exit Boat", "Boat exit Zone", "Boat disable", "Child disable"}));
    journal.clear();
    StepPhysics();
    EXPECT_TRUE(journal.empty());
    // The contact must also be gone from the physics world's own list, not just be reported as
    // ended.
    EXPECT_TRUE(physics.Contacts().empty());
}

TEST_F(PhysicsFixture, DestroyedInsideAVolumeExitsBeforeItsDisableAndDestroyHooks) {
    GameObject& zone = Make("Zone", {0, 0, 0}, true, Body::None, 2.0f);
    Make("Boat", {0.5f, 0, 0}, false, Body::Kinematic);
    StepPhysics();
    journal.clear();
    world.Destroy(zone);
    // A step of zero length lets the destruction be carried through without moving time forward.
    world.Step(0.0f);
    EXPECT_EQ(journal, (Journal{"Zone exit Boat", "Boat exit Zone", "Zone disable", "Zone destroy"}));
}

// The object stays active, so the journal holds the two exits but no disable line for the zone's
// Recorder. The exits come from SetEnabled itself, before any step.
TEST_F(PhysicsFixture, DisablingTheColliderAloneEndsItsContacts) {
    GameObject& zone = Make("Zone", {0, 0, 0}, true, Body::None, 2.0f);
    Make("Boat", {0.5f, 0, 0}, false, Body::Kinematic);
    StepPhysics();
    journal.clear();
    zone.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"Zone exit Boat", "Boat exit Zone"}));
    journal.clear();
    StepPhysics();
    EXPECT_TRUE(journal.empty());
}

// Deactivates whatever it touches, as the coin pickup does.
class Collector : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.GetGameObject().SetActive(false); }
};

// Colliders that stood still for some steps (held between steps, read no
// more), then one change: the next step sees it. The changes that come
// through a body (one that comes at rest, goes, turns kinematic, stops) and
// through a parent.
struct StandingChangeCase {
    const char* name;
    std::function<void(PhysicsFixture&)> build;
    // Runs after the journal is cleared and before the one step that is checked, so anything it
    // causes to be recorded counts towards `hooks` unless it clears the journal itself.
    std::function<void(PhysicsFixture&)> change;
    Journal hooks;
    // Contacts left after that step. It catches what the journal can't show, such as a solid
    // contact that ends without any line.
    std::size_t contacts;
};

class StandingChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<StandingChangeCase> {};

TEST_P(StandingChangeTest, IsSeenAtTheNextStep) {
    const StandingChangeCase& c = GetParam();
    c.build(*this);
    // Four steps with nothing changing let the colliders settle among the standing ones. With
    // fewer, a change could be noticed only because the colliders were still being read at each
    // step.
    StepPhysics(4);
    journal.clear();
    c.change(*this);
    StepPhysics();
    EXPECT_EQ(journal, c.hooks) << c.name;
    EXPECT_EQ(physics.Contacts().size(), c.contacts) << c.name;
}

// The result of Find is dereferenced unchecked, so the name must belong to an object that the case
// has built.
GameObject& Named(World& world, const char* name) { return *world.Find(name); }

INSTANTIATE_TEST_SUITE_P(
    Changes, StandingChangeTest,
    ::testing::Values(
        StandingChangeCase{"a body at rest comes to a box",
                           [](PhysicsFixture& f) {
                               // Two overlapping solids without bodies report nothing. Giving B a
                               // body makes the pair eligible for a hit although neither collider
                               // has moved.
                               f.Make("A", {0, 0, 0});
                               f.Make("B", {0.5f, 0, 0});
                           },
                           [](PhysicsFixture& f) { Named(f.world, "B").AddComponent<Rigidbody>(); },
                           {"A hit B", "B hit A"}, 1},
        StandingChangeCase{"a body at rest turns kinematic",
                           [](PhysicsFixture& f) {
                               // The reverse change: once B is kinematic, no dynamic body is left
                               // in the pair, so the contact ends. Its end writes no line, hence
                               // the empty journal with zero contacts.
                               f.Make("A", {0, 0, 0});
                               f.Make("B", {0.5f, 0, 0}, false, Body::Dynamic);
                           },
                           [](PhysicsFixture& f) { Named(f.world, "B").GetComponent<Rigidbody>()->SetIsKinematic(true); },
                           {}, 0},
        StandingChangeCase{"the body of two parts goes",
                           [](PhysicsFixture& f) {
                               // Deck and Hull share the boat's body and lie on the same spot, yet
                               // may not touch while it is enabled. Disabling it leaves them as
                               // two separate colliders, and since Deck is a trigger the pair
                               // enters.
                               GameObject& boat = f.world.CreateObject("Boat");
                               boat.AddComponent<Rigidbody>().SetIsKinematic(true);
                               GameObject& deck = f.world.CreateObject("Deck", &boat.GetTransform());
                               deck.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
                               deck.AddComponent<Recorder>(f.journal);
                               GameObject& hull = f.world.CreateObject("Hull", &boat.GetTransform());
                               hull.AddComponent<SphereCollider>(0.5f);
                               hull.AddComponent<Recorder>(f.journal);
                           },
                           [](PhysicsFixture& f) { Named(f.world, "Boat").GetComponent<Rigidbody>()->SetEnabled(false); },
                           {"Deck enter Hull", "Hull enter Deck"}, 1},
        StandingChangeCase{"a fast body that was swept into a zone stops past it",
                           [](PhysicsFixture& f) {
                               f.Make("Zone", {0, 0, 0}, true, Body::None, 0.1f);
                               f.Make("Bullet", {-1, 0, 0}, false, Body::Dynamic, 0.1f);
                           },
                           [](PhysicsFixture& f) {
                               GameObject& bullet = Named(f.world, "Bullet");
                               bullet.GetTransform().SetPosition({-1, 0, 0});
                               // At 100 units a second one step carries the bullet from -1 to 1,
                               // straight through the zone at 0. The radii add up to 0.2, so
                               // neither end of the path touches the zone and only the swept path
                               // can find it.
                               bullet.GetComponent<Rigidbody>()->SetVelocity({100, 0, 0});
                               f.StepPhysics();
                               EXPECT_EQ(f.journal, (Journal{"Zone enter Bullet", "Bullet enter Zone"}));
                               // The enter of the inner step has been checked above and must not
                               // count towards the case's expected hooks, which hold only the
                               // exits.
                               f.journal.clear();
                               // The bullet rests at 1 with no path behind it, so the next step
                               // must end a contact that existed only through the sweep.
                               bullet.GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero());
                           },
                           {"Zone exit Bullet", "Bullet exit Zone"}, 0},
        StandingChangeCase{"a zone's grandparent moves it onto a box",
                           [](PhysicsFixture& f) {
                               // The zone hangs two levels below Root, so moving Root changes the
                               // zone's world position without touching its own transform or its
                               // direct parent's. The distance to the box drops from 10 to 0.
                               f.Make("Box", {10, 0, 0});
                               GameObject& root = f.world.CreateObject("Root");
                               GameObject& arm = f.world.CreateObject("Arm", &root.GetTransform());
                               GameObject& zone = f.world.CreateObject("Zone", &arm.GetTransform());
                               zone.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
                               zone.AddComponent<Recorder>(f.journal);
                           },
                           [](PhysicsFixture& f) { Named(f.world, "Root").GetTransform().SetPosition({10, 0, 0}); },
                           {"Box enter Zone", "Zone enter Box"}, 1},
        StandingChangeCase{"a zone moves under a body that carries a box over it",
                           [](PhysicsFixture& f) {
                               // Zone and Hull overlap at the origin as separate parties. Placing
                               // Zone under Boat makes them colliders of one body, so the contact
                               // ends although no shape has moved.
                               f.Make("Zone", {0, 0, 0}, true);
                               GameObject& boat = f.world.CreateObject("Boat");
                               boat.AddComponent<Rigidbody>().SetIsKinematic(true);
                               GameObject& hull = f.world.CreateObject("Hull", &boat.GetTransform());
                               hull.AddComponent<SphereCollider>(0.5f);
                               hull.AddComponent<Recorder>(f.journal);
                           },
                           [](PhysicsFixture& f) {
                               Named(f.world, "Zone").GetTransform().SetParent(&Named(f.world, "Boat").GetTransform());
                           },
                           {"Zone exit Hull", "Hull exit Zone"}, 0},
        StandingChangeCase{"a standing trigger's radius grows over another",
                           [](PhysicsFixture& f) {
                               // The centres are 3 apart. The radii first add up to 1.0, and then
                               // 2.6 + 0.5 = 3.1 just reaches over the gap.
                               f.Make("A", {0, 0, 0}, true, Body::None, 0.5f);
                               f.Make("B", {3, 0, 0}, true, Body::None, 0.5f);
                           },
                           [](PhysicsFixture& f) { Named(f.world, "A").GetComponent<SphereCollider>()->SetRadius(2.6f); },
                           {"A enter B", "B enter A"}, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in parameter names, so spaces
        // and apostrophes are replaced. The cast is needed because std::isalnum is undefined for
        // negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Puts its object back where it started before each step, so that its body
// carries it the same way from the same place at every step.
class Rewinder : public Component {
public:
    void FixedUpdate() override { GetTransform().SetPosition(Vector3::Zero()); }
};

// A body that carries its collider the same way at every step still moves
// it: the collider never stands among the still ones, and a zone that comes
// onto its path, not onto where it ends, touches it.
TEST_F(PhysicsFixture, ABodyCarryingTheSameWayAtEveryStepMovesItStill) {
    // Enough colliders standing to be held apart.
    for (int i = 0; i < 80; ++i) Make("Post", {100.0f + 3.0f * static_cast<float>(i), 0, 0});
    GameObject& bullet = Make("Bullet", {0, 0, 0}, false, Body::Dynamic, 0.1f);
    // Each step carries the bullet from 0 to 2. The zone added later at 1 lies a full unit from
    // both ends while the radii add up to just 0.3, so only a sweep along the path can find it.
    bullet.GetComponent<Rigidbody>()->SetVelocity({100, 0, 0});
    bullet.AddComponent<Rewinder>();
    // Six identical moves give every chance of mistaking the bullet for a collider at rest, since
    // its pose looks the same at each step.
    StepPhysics(6);
    journal.clear();
    Make("Zone", {1, 0, 0}, true, Body::None, 0.2f);
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Bullet enter Zone", "Zone enter Bullet"}));
}

// A collider disabled and enabled again before the physics looks takes its
// old place back; it is still one collider to every query and step.
TEST_F(PhysicsFixture, AColliderEnabledAgainIsFoundOnce) {
    GameObject& zone = Make("Zone", {0, 0, 0}, true);
    Make("Boat", {0.5f, 0, 0}, false, Body::Kinematic);
    StepPhysics();
    SphereCollider& collider = *zone.GetComponent<SphereCollider>();
    // The two passes differ in when physics gets to look: with false a query comes straight after
    // the colliders change, with true a full step runs first.
    for (const bool stepFirst : {false, true}) {
        collider.SetEnabled(false);
        collider.SetEnabled(true);
        if (stepFirst) StepPhysics();
        // This sphere covers x from -0.4 to -0.2. The zone spans -0.5 to 0.5 and the boat starts
        // at 0, so only the zone may be found, and a stale second entry for it would make the
        // result two long.
        EXPECT_EQ(physics.OverlapSphere({-0.3f, 0, 0}, 0.1f), (std::vector<Collider*>{&collider})) << stepFirst;
        collider.SetEnabled(false);
        // Makes physics look while the zone is disabled. In the other pass it is disabled and
        // enabled again with nothing in between.
        if (!stepFirst) physics.OverlapSphere({0, 0, 0}, 0.1f);
        collider.SetEnabled(true);
        // Disabling the zone has recorded exits by now. Only what the next step reports is of
        // interest.
        journal.clear();
        StepPhysics();
        EXPECT_EQ(journal, (Journal{"Zone enter Boat", "Boat enter Zone"})) << stepFirst;
        EXPECT_EQ(physics.OverlapSphere({-0.3f, 0, 0}, 0.1f), (std::vector<Collider*>{&collider})) << stepFirst;
    }
}

// The player hears its enter first, and its Collector switches the coin off in that same hook.
// This ends the contact at once, so both exits and the coin's disable follow, and the coin's own
// enter, which was still due, is dropped.
TEST_F(PhysicsFixture, AContactEndedByAHookGetsNoFurtherEnter) {
    GameObject& player = Make("Player", {0, 0, 0}, true, Body::Kinematic);
    // Added after the Recorder from Make, so the player's enter is written down before the coin
    // goes.
    player.AddComponent<Collector>();
    Make("Coin", {0.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Player enter Coin", "Player exit Coin", "Coin exit Player", "Coin disable"}));
}

TEST_F(PhysicsFixture, FastBulletCannotPassAThinUnit) {
    GameObject& unit = world.CreateObject("Unit");
    unit.GetTransform().SetPosition({0, 0, 5});
    unit.AddComponent<Rigidbody>().SetIsKinematic(true);
    unit.AddComponent<BoxCollider>(Vector3{2, 2, 0.1f});
    unit.AddComponent<Recorder>(journal);
    GameObject& bullet = Make("Bullet", {0, 0, 0}, false, Body::Dynamic, 0.05f);
    // 150 units a second: 3 units per physics step, thirty times the unit's depth.
    bullet.GetComponent<Rigidbody>()->AddForce({0, 0, 150}, ForceMode::VelocityChange);
    StepPhysics(4);
    // The bullet ends at 12 after four steps of 3 units: a hit is reported but doesn't stop it.
    // The unit fills 4.95 to 5.05, which the bullet crosses in its second step, between 3 and 6.
    EXPECT_GT(bullet.GetTransform().Position().z, 10.0f);
    EXPECT_EQ(journal, (Journal{"Unit hit Bullet", "Bullet hit Unit"}));
}

TEST_F(PhysicsFixture, FastBulletPassingBesideAUnitDoesNotHit) {
    GameObject& unit = world.CreateObject("Unit");
    unit.GetTransform().SetPosition({0, 0, 5});
    unit.AddComponent<BoxCollider>(Vector3{2, 2, 0.1f});
    unit.AddComponent<Recorder>(journal);
    // The bullet's near edge is at 1.2 - 0.05 = 1.15 and the unit's side is at 1.0, so it passes
    // with a gap of 0.15. The sweep must not count a near miss as a hit.
    GameObject& bullet = Make("Bullet", {1.2f, 0, 0}, false, Body::Dynamic, 0.05f);
    bullet.GetComponent<Rigidbody>()->SetVelocity({0, 0, 150});
    StepPhysics(4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsFixture, BodiesIntegrateOnTheFixedStep) {
    GameObject& ball = world.CreateObject("Ball");
    auto& body = ball.AddComponent<Rigidbody>();
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body.SetMass(2.0f);
    // An impulse is divided by the mass, so 4 / 2 gives a speed of 2 along z. The velocity change
    // along x ignores the mass and stays 1.
    body.AddForce({0, 0, 4}, ForceMode::Impulse);
    // Fifty steps are one second, so the distance travelled equals the speed on each axis.
    StepPhysics(50);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.0f, 1e-6f) << "no gravity unless asked";

    body.SetUseGravity(true);
    body.SetVelocity({});
    StepPhysics();
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 1e-5f);

    // The body still has its falling speed and its gravity setting, yet must not move at all while
    // kinematic, hence the exact comparison of positions.
    body.SetIsKinematic(true);
    const Vector3 before = ball.GetTransform().Position();
    StepPhysics(5);
    EXPECT_EQ(ball.GetTransform().Position(), before);

    body.SetIsKinematic(false);
    body.SetUseGravity(false);
    body.SetVelocity({10, 0, 0});
    // Drag takes a linear share of the speed per step: 10 * (1 - 5 * 0.02) = 9. An exponential
    // decay would give about 9.05 and miss the tolerance.
    body.SetDrag(5.0f);
    StepPhysics();
    EXPECT_NEAR(body.Velocity().x, 9.0f, 1e-5f);
}

TEST_F(PhysicsFixture, NoStepsWhileTimeIsFrozen) {
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<Rigidbody>().SetVelocity({1, 0, 0});
    world.Time().SetTimeScale(0.0f);
    // Each call passes 0.02 seconds, but the time scale of zero turns it into no time. At normal
    // scale the ball would have moved 0.2.
    StepPhysics(10);
    EXPECT_EQ(ball.GetTransform().Position(), Vector3::Zero());
}

TEST_F(PhysicsFixture, OverlapSphereOrderMasksAndTriggers) {
    // No step runs in this test, so the queries must see colliders as soon as they are created.
    // Far is made first to set its place in the results; its near edge at 2.5 lies inside the
    // query radius of 3.
    GameObject& far = Make("Far", {3, 0, 0}, false, Body::None, 0.5f, 1);
    Make("Near", {0.5f, 0, 0}, false, Body::None, 0.5f, 1);
    Make("Zone", {0, 0, 0}, true, Body::None, 4.0f, 2);
    Make("Other", {1, 0, 0}, false, Body::None, 0.5f, 6);
    Make("Away", {20, 0, 0}, false, Body::None, 0.5f, 1);

    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->GetGameObject().Name());
        return out;
    };
    // Enabled order, not distance.
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"Far", "Near", "Zone", "Other"}));
    // A mask has one bit per layer number, so this one admits layers 1 and 2 and drops Other on
    // layer 6.
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 3.0f, 1u << 1 | 1u << 2)),
              (std::vector<std::string>{"Far", "Near", "Zone"}));
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 3.0f, AllLayers, false)),
              (std::vector<std::string>{"Far", "Near", "Other"}));
    // The deactivated object must leave the results at once, with no step before the next query.
    far.SetActive(false);
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 3.0f, 1u << 1)), (std::vector<std::string>{"Near"}));
    EXPECT_TRUE(physics.CheckSphere({20, 0, 0}, 0.1f));
    EXPECT_FALSE(physics.CheckSphere({20, 0, 0}, 0.1f, 1u << 2));
}

TEST_F(PhysicsFixture, RaycastHitPoint) {
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(7);
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vector3{100, 1, 100});
    Make("Buoy", {3, 0.3f, 4}, false, Body::None, 0.2f, 2);

    // The ground box is 1 high and centred at -0.5, so its top is at 0, one unit below the ray's
    // origin. The buoy's top at 0.5 is nearer, but the mask leaves it out; the unmasked ray below
    // finds it.
    const auto hit = physics.Raycast({3, 1, 4}, {0, -1, 0}, 2.0f, 1u << 7);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->point, (Vector3{3, 0, 4}));
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Ground");
    const auto nearest = physics.Raycast({3, 1, 4}, {0, -1, 0}, 2.0f);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->collider->GetGameObject().Name(), "Buoy");
    EXPECT_NEAR(nearest->point.y, 0.5f, 1e-5f);
    // A length of 0.9 stops short of the ground at distance 1.
    EXPECT_FALSE(physics.Raycast({3, 1, 4}, {0, -1, 0}, 0.9f, 1u << 7).has_value());
    // A zero direction points nowhere, so it is answered with no hit.
    EXPECT_FALSE(physics.Raycast({3, 1, 4}, {0, 0, 0}, 2.0f).has_value());
}

TEST_F(PhysicsFixture, CollidersFollowTheirObjectsPoseAndScale) {
    GameObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateObject("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& sphere = child.AddComponent<SphereCollider>(0.5f);
    sphere.SetCenter({0, 1, 0});
    const WorldShape shape = sphere.GetWorldShape();
    // The parent's scale of 2 applies to both offsets: the child's position of 1 along x becomes
    // 2, and the collider's centre of 1 along y becomes 2. The radius of 0.5 grows to 1 in the
    // same way.
    EXPECT_EQ(shape.center, (Vector3{2, 2, 0}));
    EXPECT_FLOAT_EQ(shape.radius, 1.0f);
    EXPECT_EQ(physics.SerialOf(sphere), physics.SerialOf(*child.GetComponent<Collider>()));
}

// Hull has no body of its own and so belongs to the boat's. It is a trigger lying over a solid
// collider, a pair that would otherwise report an enter.
TEST_F(PhysicsFixture, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject& boat = Make("Boat", {0, 0, 0}, false, Body::Dynamic);
    GameObject& hull = world.CreateObject("Hull", &boat.GetTransform());
    hull.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    hull.AddComponent<Recorder>(journal);
    StepPhysics();
    EXPECT_TRUE(journal.empty());
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->GetGameObject().Name());
    return out;
}

// One way a collider's shape stops being finite.
struct BrokenShapeCase {
    const char* name;
    std::function<void(GameObject&)> breakIt;
    // GoogleTest finds this by argument-dependent lookup when it prints the parameter. Without it
    // the case would be printed as raw bytes.
    friend void PrintTo(const BrokenShapeCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<BrokenShapeCase> {};

TEST_P(BrokenShapeTest, TakesPartInNothingAndLeavesTheFinitePairsAlone) {
    // Opened before any collider exists, so that the first and only warning is caught whichever
    // call provokes it.
    LogCapture log(world.Log());
    // The broken collider is created between the two colliders of a pair and
    // stands between them along the sweep's axis.
    Make("A1", {0, 0, 0}, true);
    GameObject& broken = world.CreateObject("Broken");
    broken.GetTransform().SetPosition({0.4f, 0, 0});
    broken.AddComponent<Recorder>(journal);
    // The Recorder is already in place, so any contact of the broken collider would show up in the
    // journal.
    GetParam().breakIt(broken);
    Make("B1", {0.8f, 0, 0});
    Make("A2", {10, 0, 0}, true);
    Make("B2", {10.8f, 0, 0});
    StepPhysics(3);
    // Both good pairs must be found. A value that is not a number compares false with everything,
    // so one left in a sorted sweep could hide the pair around it or a later one.
    EXPECT_EQ(journal, (Journal{"A1 enter B1", "B1 enter A1", "A2 enter B2", "B2 enter A2"}));

    EXPECT_EQ(Names(physics.OverlapSphere({0.4f, 0, 0}, 2.0f)), (std::vector<std::string>{"A1", "B1"}));
    const auto hit = physics.Raycast({-5, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "A1");
    // The ray starts at -5 and A1 begins at -0.5. A1 is a trigger, so rays meet triggers unless
    // told otherwise.
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_EQ(physics.CollectShapes(AllLayers).size(), 2u) << "the obstacles B1 and B2 alone";

    ASSERT_EQ(log.Lines().size(), 1u) << "one warning for the collider, however often it is met";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("\"Broken\""), std::string::npos) << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BrokenShapeTest,
    ::testing::Values(
        BrokenShapeCase{"nan_centre", [](GameObject& o) { o.AddComponent<SphereCollider>(0.5f).SetCenter({NaN, 0, 0}); }},
        BrokenShapeCase{"nan_radius", [](GameObject& o) { o.AddComponent<SphereCollider>(NaN); }},
        BrokenShapeCase{"infinite_radius", [](GameObject& o) { o.AddComponent<SphereCollider>(Infinity); }},
        BrokenShapeCase{"nan_box_size", [](GameObject& o) { o.AddComponent<BoxCollider>(Vector3{1, NaN, 1}); }},
        BrokenShapeCase{"nan_scale",
                        [](GameObject& o) {
                            // The collider's own size stays finite here. Only the shape worked out
                            // from the object's transform is broken, so checking the collider's
                            // fields alone would not catch it.
                            o.GetTransform().SetLocalScale({1, NaN, 1});
                            o.AddComponent<BoxCollider>();
                        }},
        BrokenShapeCase{"nan_rotation",
                        [](GameObject& o) {
                            o.GetTransform().SetRotation(Quaternion{NaN, 0, 0, 1});
                            o.AddComponent<BoxCollider>();
                        }},
        BrokenShapeCase{"infinite_position",
                        [](GameObject& o) {
                            o.GetTransform().SetPosition({Infinity, 0, 0});
                            o.AddComponent<SphereCollider>(0.5f);
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, AShapeTurningNanEndsItsContactsAndIsReportedOnce) {
    LogCapture log(world.Log());
    Make("Zone", {0, 0, 0}, true, Body::None, 2.0f);
    GameObject& boat = Make("Boat", {0.5f, 0, 0}, false, Body::Kinematic);
    auto& hull = *boat.GetComponent<SphereCollider>();
    StepPhysics();
    journal.clear();
    // The setter itself reports nothing that the test relies on: the exits are checked after the
    // next step, when the shape is read again.
    hull.SetCenter({0, NaN, 0});
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Zone exit Boat", "Boat exit Zone"}));
    journal.clear();
    hull.SetCenter({});
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"Zone enter Boat", "Boat enter Zone"})) << "finite again, it takes part again";
    hull.SetCenter({0, NaN, 0});
    StepPhysics();
    // The shape has broken twice with a finite spell in between, yet there is one line: the
    // warning is given once per collider and not once per break.
    EXPECT_EQ(log.Lines().size(), 1u);
}

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    friend void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }
};

class NonFiniteRayTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(NonFiniteRayTest, HitsNothing) {
    const RayCase& c = GetParam();
    GameObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vector3{100, 1, 100});
    Make("Buoy", {0, 0.3f, 0}, false, Body::None, 0.2f);
    // Proves that the scene can be hit, so that the miss below is down to the case's one bad
    // argument.
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, -1, 0}, 2.0f).has_value()) << "a finite ray down hits";
    EXPECT_FALSE(physics.Raycast(c.origin, c.direction, c.maxDistance).has_value()) << c.name;
}

// Each row spoils one argument of the finite ray checked above. An infinite length is not among
// them, because it is a valid request that finds the nearest collider.
INSTANTIATE_TEST_SUITE_P(Rays, NonFiniteRayTest,
                         ::testing::Values(RayCase{"nan_origin", {0, NaN, 0}, {0, -1, 0}, 2.0f},
                                           RayCase{"infinite_origin", {0, Infinity, 0}, {0, -1, 0}, 2.0f},
                                           RayCase{"nan_direction", {0, 1, 0}, {0, NaN, 0}, 2.0f},
                                           RayCase{"infinite_direction", {0, 1, 0}, {0, -Infinity, 0}, 2.0f},
                                           RayCase{"nan_distance", {0, 1, 0}, {0, -1, 0}, NaN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, OverlapQueriesWithNonFiniteArgumentsFindNothing) {
    Make("Buoy", {0, 0, 0});
    ASSERT_TRUE(physics.CheckSphere({0, 0, 0}, 1.0f));
    // An infinite radius finds nothing, unlike an infinite ray length, which is allowed. A very
    // large finite radius still works.
    for (const auto& [center, radius] : {std::pair{Vector3{NaN, 0, 0}, 1.0f}, std::pair{Vector3{0, 0, Infinity}, 1.0f},
                                         std::pair{Vector3{}, NaN}, std::pair{Vector3{}, Infinity}}) {
        EXPECT_TRUE(physics.OverlapSphere(center, radius).empty()) << center.x << " " << center.z << " " << radius;
    }
}

TEST_F(PhysicsFixture, ANegativeRadiusCountsByItsMagnitudeInContactsAndQueries) {
    Make("A", {0, 0, 0}, true, Body::None, -0.5f);
    Make("B", {0.8f, 0, 0}, false, Body::None, 0.5f);
    StepPhysics();
    EXPECT_EQ(journal, (Journal{"A enter B", "B enter A"}));
    // The query's radius counts as 0.5 too, so it reaches from 1.6 down to 1.1 and meets only B,
    // which ends at 1.3. The next query reaches up to -0.3 and meets only A, which starts at -0.5.
    EXPECT_EQ(Names(physics.OverlapSphere({1.6f, 0, 0}, -0.5f)), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Names(physics.OverlapSphere({-0.8f, 0, 0}, -0.5f)), (std::vector<std::string>{"A"}));
}

// Runs `check` in a child process: whether it returned true within the
// deadline, so that a query that never returns fails instead of hanging.
bool PassesWithin(std::chrono::seconds deadline, const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child < 0) return false;
    // The result travels back as the exit code. _exit skips the exit handlers and buffered output
    // copied from the test process, which belong to the parent.
    if (child == 0) _exit(check() ? 0 : 1);
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    // With WNOHANG the call returns 0 while the child is still running, so the loop can watch the
    // deadline instead of blocking.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child that crashed was ended by a signal and did not exit normally, so it counts as a
    // failure as well.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 200 tiny colliders about the origin and two at opposite corners of a cube
// 131 km wide: after a step, rays of infinite or enormous length and a
// sphere wider than the world answer as a scan would.
TEST(PhysicsWorldTest, QueriesOverAWorldOfTinyAndFarCollidersReturn) {
    EXPECT_TRUE(PassesWithin(std::chrono::seconds(20), [] {
        World world;
        PhysicsWorld& physics = PhysicsWorld::Of(world);
        // Kept in creation order, which is the order the overlap query promises, so one comparison
        // checks both completeness and order.
        std::vector<Collider*> colliders;
        auto add = [&](Vector3 position) {
            GameObject& object = world.CreateObject("Dot");
            object.GetTransform().SetPosition(position);
            colliders.push_back(&object.AddComponent<SphereCollider>(0.01f));
        };
        // Lays out 20 columns by 10 rows at a spacing of 0.1. The first dot lands at (-1, 0,
        // -0.5), right under the downward ray below.
        for (int i = 0; i < 200; ++i) add({static_cast<float>(i % 20) * 0.1f - 1.0f, 0, static_cast<float>(i / 20) * 0.1f - 0.5f});
        const Vector3 corner{65500, 65500, 65500};
        add(corner);
        add(corner * -1.0f);
        world.Step(0.02f);

        // The corners lie about 113,450 units from the origin, so a radius of a million takes in
        // all 202 colliders.
        bool right = physics.OverlapSphere({}, 1e6f) == colliders;
        for (const float distance : {Infinity, 1e30f, 1e5f}) {
            const auto down = physics.Raycast({-1, 5, -0.5f}, {0, -1, 0}, distance);
            // From a height of 5 down to the top of a dot of radius 0.01 is 4.99, whatever the
            // ray's maximum length.
            right = right && down && down->collider == colliders.front() && std::abs(down->distance - 4.99f) < 1e-4f;
            const auto out = physics.Raycast({0, 1, 0}, corner - Vector3{0, 1, 0}, distance);
            // Index 200 is the first corner added after the 200 dots. It is about 113,450 away, so
            // the ray of length 1e5 must miss it while the two longer ones must reach it.
            right = right && (distance < 1e6f ? !out : out && out->collider == colliders[200]);
        }
        return right;
    }));
}

// Uses a plain World, because the fixture asks for PhysicsWorld::Of before any collider exists and
// so could not show the null state first.
TEST(PhysicsWorldTest, TheFirstColliderInstallsPhysics) {
    World world;
    EXPECT_EQ(world.Physics(), nullptr);
    GameObject& a = world.CreateObject("A");
    a.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    ASSERT_NE(world.Physics(), nullptr);
    GameObject& b = world.CreateObject("B");
    b.AddComponent<SphereCollider>(1.0f);
    world.Step(0.02f);
    // The contact shows that physics installed this way also takes part in the world's step. Both
    // spheres lie at the origin and one is a trigger, so no body is needed.
    EXPECT_EQ(PhysicsWorld::Of(world).Contacts().size(), 1u);
}

}  // namespace
}  // namespace Vestrel::Engine
