// Watching a transform's pose: what tells the world's physics module that a
// watched transform's world pose may have changed (every setter, an
// ancestor's setters, a move to another parent), that it tells once, and
// what does not tell; and the layer, which tells whether watched or not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A physics module that writes down the objects it is told of.
class PlacementRecorder : public PhysicsModule {
public:
    explicit PlacementRecorder(std::vector<std::string>& told) : _told(told) {}
    void Step(float) override {}
    void OnPlacementChanged(GameObject& object) override { _told.push_back(object.Name()); }

private:
    std::vector<std::string>& _told;
};

class TransformWatchTest : public ::testing::Test {
protected:
    TransformWatchTest() {
        world.SetPhysics(std::make_unique<PlacementRecorder>(told));
        // root - parent - child - grandchild, and the parent's sibling.
        root.GetTransform().SetPosition({1, 2, 3});
        parent.GetTransform().SetLocalPosition({0, 1, 0});
        child.GetTransform().SetLocalPosition({2, 0, 0});
    }

    World world;
    std::vector<std::string> told;
    GameObject& root = world.CreateObject("root");
    GameObject& parent = world.CreateObject("parent", &root.GetTransform());
    GameObject& sibling = world.CreateObject("sibling", &root.GetTransform());
    GameObject& child = world.CreateObject("child", &parent.GetTransform());
    GameObject& grandchild = world.CreateObject("grandchild", &child.GetTransform());
};

struct SetterCase {
    const char* name;
    std::function<void(Transform&)> set;
};

// Each setter tells, also when it sets the value there was, and tells once:
// the watch ends as it tells.
class WatchedSetterTest : public TransformWatchTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(WatchedSetterTest, TellsOnceOfTheTransformAndOfEachDescendantWatched) {
    const SetterCase& c = GetParam();
    // The transform set is a parent's child with a child of its own; either
    // it or its child is watched.
    for (const bool watchTheChild : {false, true}) {
        GameObject& above = world.CreateObject("above");
        GameObject& set = world.CreateObject("set", &above.GetTransform());
        GameObject& below = world.CreateObject("below", &set.GetTransform());
        set.GetTransform().SetLocalPosition({1, 2, 3});
        Transform& watched = (watchTheChild ? below : set).GetTransform();
        told.clear();
        watched.WatchPose();
        c.set(set.GetTransform());
        EXPECT_THAT(told, ElementsAre(watched.GetGameObject().Name())) << c.name;
        EXPECT_FALSE(watched.PoseWatched()) << c.name;
        c.set(set.GetTransform());
        EXPECT_THAT(told, ElementsAre(watched.GetGameObject().Name())) << c.name << ": once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Setters, WatchedSetterTest,
    ::testing::Values(
        SetterCase{"SetLocalPosition", [](Transform& t) { t.SetLocalPosition(t.LocalPosition()); }},
        SetterCase{"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        SetterCase{"SetLocalEulerAngles", [](Transform& t) { t.SetLocalEulerAngles({10, 0, 0}); }},
        SetterCase{"SetLocalScale", [](Transform& t) { t.SetLocalScale({2, 2, 2}); }},
        SetterCase{"SetPosition", [](Transform& t) { t.SetPosition({5, 0, 5}); }},
        SetterCase{"SetRotation", [](Transform& t) { t.SetRotation(Quaternion::Identity()); }},
        SetterCase{"SetEulerAngles", [](Transform& t) { t.SetEulerAngles({0, 45, 0}); }},
        SetterCase{"SetPositionAndRotation",
                   [](Transform& t) { t.SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 90, 0)); }},
        SetterCase{"LookAt", [](Transform& t) { t.LookAt(t.Position() + Vector3{1, 0, 1}); }},
        SetterCase{"Translate", [](Transform& t) { t.Translate({0, 0, 1}); }},
        SetterCase{"TranslateInWorld", [](Transform& t) { t.Translate({0, 0, 1}, Space::World); }},
        SetterCase{"Rotate", [](Transform& t) { t.Rotate({0, 10, 0}); }},
        SetterCase{"RotateInWorld", [](Transform& t) { t.Rotate({0, 10, 0}, Space::World); }},
        SetterCase{"SetParentToTheRoot", [](Transform& t) { t.SetParent(nullptr); }},
        SetterCase{"SetParentKeepingLocal",
                   [](Transform& t) {
                       Transform* other = &t.GetGameObject().GetWorld().CreateObject("other").GetTransform();
                       t.SetParent(other, false);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformWatchTest, AncestorsTellTheWatchedBelowThemAndNothingElseDoes) {
    grandchild.GetTransform().WatchPose();
    sibling.GetTransform().SetPosition({9, 9, 9});
    world.CreateObject("below", &grandchild.GetTransform()).GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_THAT(told, IsEmpty()) << "a sibling's subtree and the watched one's own descendants";

    root.GetTransform().SetLocalScale({3, 3, 3});
    EXPECT_THAT(told, ElementsAre("grandchild"));

    // Two watched in one subtree: both told by their common ancestor, and a
    // watch undone tells nothing.
    told.clear();
    child.GetTransform().WatchPose();
    grandchild.GetTransform().WatchPose();
    sibling.GetTransform().WatchPose();
    sibling.GetTransform().UnwatchPose();
    parent.GetTransform().Rotate({0, 15, 0});
    EXPECT_THAT(told, UnorderedElementsAre("child", "grandchild"));
    root.GetTransform().SetPosition({0, 0, 0});
    EXPECT_THAT(told, UnorderedElementsAre("child", "grandchild"));
}

TEST_F(TransformWatchTest, AMoveToAnotherParentTellsTheSubtreeAndTheWatchesFollowTheNewParent) {
    Transform& newParent = sibling.GetTransform();
    grandchild.GetTransform().WatchPose();
    child.GetTransform().SetParent(&newParent);
    EXPECT_THAT(told, ElementsAre("grandchild"));

    told.clear();
    grandchild.GetTransform().WatchPose();
    parent.GetTransform().SetPosition({4, 0, 0});
    EXPECT_THAT(told, IsEmpty()) << "the old parent";
    newParent.SetPosition({4, 0, 0});
    EXPECT_THAT(told, ElementsAre("grandchild")) << "the new parent";

    // A move that does not happen tells nothing: to the parent it has, or
    // under its own descendant.
    told.clear();
    grandchild.GetTransform().WatchPose();
    child.GetTransform().SetParent(&newParent);
    EXPECT_THROW(child.GetTransform().SetParent(&grandchild.GetTransform()), Core::ArgumentException);
    EXPECT_THAT(told, IsEmpty());
    EXPECT_TRUE(grandchild.GetTransform().PoseWatched());

    // Unwatched, then the subtree moves: the old ancestors keep no count of
    // it, so the next watch hears only of its own chain.
    grandchild.GetTransform().UnwatchPose();
    child.GetTransform().SetParent(nullptr);
    grandchild.GetTransform().WatchPose();
    newParent.SetPosition({0, 0, 0});
    EXPECT_THAT(told, IsEmpty());
    child.GetTransform().SetPosition({1, 0, 0});
    EXPECT_THAT(told, ElementsAre("grandchild"));
}

TEST_F(TransformWatchTest, ALookAtItsOwnPlaceChangesNothingAndTellsNothing) {
    child.GetTransform().WatchPose();
    child.GetTransform().LookAt(child.GetTransform().Position());
    EXPECT_THAT(told, IsEmpty());
    EXPECT_TRUE(child.GetTransform().PoseWatched());
}

TEST_F(TransformWatchTest, ALayerSetTellsOfItsObjectWatchedOrNot) {
    child.SetLayer(4);
    child.GetTransform().WatchPose();
    child.SetLayer(4);
    EXPECT_THAT(told, ElementsAre("child", "child"));
    EXPECT_TRUE(child.GetTransform().PoseWatched()) << "a layer is not a pose";
    EXPECT_THROW(child.SetLayer(32), Core::ArgumentException);
    EXPECT_THAT(told, ElementsAre("child", "child"));
}

}  // namespace
}  // namespace Vestrel::Engine
