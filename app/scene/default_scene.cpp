/*
 * Builds the whole game world in code: objects are created, given components and wired to each
 * other through Ref handles. BuildDefaultScene calls the private builders in a fixed order and
 * passes on what they return, because later parts take references to earlier ones. Where an
 * earlier object needs a later one, its field is filled in once both exist. RegisterDefaultScene
 * wraps this in a callback for the world to run on a scene load, and FindSceneObjects afterwards
 * finds the main objects by the names they were created with.
 */
#include "app/scene/default_scene.h"

#include "analytics/analytics.h"
#include "analytics/tolvane_analytics.h"
#include "app/scene/layers.h"
#include "app/scene/level_templates.h"
#include "app/scene/scene_names.h"
#include "app/scene/screens_builder.h"
#include "app/scene/unit_builders.h"
#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/paths/path_creator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/enemies/coin.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/entry/enterpoint.h"
#include "gameplay/level/enviroment.h"
#include "gameplay/river/generate_path_example.h"
#include "gameplay/river/road_mesh_creator.h"

namespace Vestrel::Scene {

using namespace Game;

namespace {

// The facade with its three services, and the publisher's facade; both
// singletons stay across scene loads.
void BuildAnalytics(Engine::World& world) {
    auto& faceBook = world.CreateObject("FaceBook").AddComponent<FaceBook>();
    auto& gaSdk = world.CreateObject("GA_SDK").AddComponent<GA_SDK>();
    auto& events = world.CreateObject("AppMerticaEvents").AddComponent<AppMerticaEvents>();
    events.dontDestroy = true;
    auto& analytics = world.CreateObject("Analytics").AddComponent<Analytics>();
    analytics.dontDestroy = true;
    analytics._faceBookSDK = Engine::Ref<FaceBook>(faceBook);
    analytics._gA_SDK = Engine::Ref<GA_SDK>(gaSdk);
    analytics._appMerticaEvents = Engine::Ref<AppMerticaEvents>(events);
    world.CreateObject("TolvaneAnalytics").AddComponent<Tolvane::Analytics::Analytics>();
}

MainCamera& BuildCamera(Engine::World& world, const SceneTunables& tunables) {
    Engine::GameObject& object = world.CreateObject(Names::MainCamera);
    object.SetTag(Engine::Camera::MainCameraTag);
    object.GetTransform().SetPosition(tunables.cameraInitialPosition);
    object.AddComponent<Engine::Camera>();
    auto& camera = object.AddComponent<MainCamera>();
    Engine::GameObject& start = world.CreateObject("CameraStartPoint");
    // The same offset is used for following below, so the start point is where the camera belongs
    // for a boat still at its start. Changing the tunable moves both together.
    start.GetTransform().SetPosition(tunables.boatStart + tunables.cameraFollowOffset);
    camera._startPointPosition = Engine::Ref<Engine::Transform>(start.GetTransform());
    camera._startPointRotation = tunables.cameraStartRotation;
    camera._moveToStartPointDuration = tunables.cameraStartDuration;
    camera._followSmooth = tunables.cameraFollowSmooth;
    camera._followOffset = tunables.cameraFollowOffset;
    return camera;
}

ObjectPool& BuildObjectPool(Engine::World& world) {
    auto& pool = world.CreateObject(Names::ObjectPool).AddComponent<ObjectPool>();
    // The pool gets a recipe and no coin: the callback turns an empty root object into one. The
    // collider is a trigger, so it reports the boat without blocking it, and the Coins layer
    // touches only the player side, which keeps enemies and bullets from setting it off.
    pool._coinTemplate = Engine::ObjectTemplate("Coin", [](Engine::GameObject& root) {
        root.SetLayer(Layers::Coins);
        root.AddComponent<Engine::SphereCollider>(0.6f).SetIsTrigger(true);
        root.AddComponent<Coin>();
    });
    return pool;
}

// A path object: its path and its waypoint list.
GeneratePathExample& BuildPath(Engine::World& world, const char* name) {
    // Used for both the barge's path and the road. Only the waypoint component is returned;
    // callers fetch the PathCreator from the same object with GetComponent, so the two must stay
    // together.
    Engine::GameObject& object = world.CreateObject(name);
    object.AddComponent<Engine::PathCreator>();
    return object.AddComponent<GeneratePathExample>();
}

Engine::NavigationGrid& BuildNavigation(Engine::World& world, const SceneTunables& tunables) {
    Engine::GameObject& object = world.CreateObject(Names::Navigation);
    auto& grid = object.AddComponent<Engine::NavigationGrid>();
    Engine::GridGraph& graph = grid.Graph();
    graph.width = tunables.gridWidth;
    graph.depth = tunables.gridDepth;
    graph.nodeSize = tunables.gridNodeSize;
    graph.center = {0.0f, 0.0f, tunables.gridStartZ};
    // Only colliders on the Obstacles layer block nodes, which means the river banks. Enemies are
    // on another layer and leave the grid free; keeping them apart is the job of the avoidance
    // simulator added below.
    graph.obstacleMask = Layers::MaskOf(Layers::Obstacles);
    object.AddComponent<Engine::LocalAvoidanceSimulator>();
    return grid;
}

}  // namespace

void BuildDefaultScene(Engine::World& world, const SceneTunables& tunables) {
    // The matrix belongs to the physics world and not to a scene object, so it is set before the
    // scene adds its first collider.
    Layers::ApplyLayerMatrix(Engine::PhysicsWorld::Of(world).Layers());
    BuildAnalytics(world);

    Engine::GameObject& walletObject = world.CreateObject(Names::Wallet);
    walletObject.SetTag(Wallet::Tag);
    auto& wallet = walletObject.AddComponent<Wallet>();

    MainCamera& camera = BuildCamera(world, tunables);
    Screens screens = BuildScreens(world, tunables, camera);
    // The wallet comes before the screens in the build order, so this handle can't be filled any
    // earlier.
    wallet._viewport = Engine::Ref<Viewport>(screens.viewport);

    GeneratePathExample& bargePath = BuildPath(world, Names::BargePath);
    // The boat builder takes the joystick and the wallet by reference, so the screens and the
    // wallet must already exist.
    PlayerBehavior& boat = BuildBoat(world, tunables, *screens.joystick, wallet);
    // The barge waits at the first piece's first waypoint.
    BargeBehavior& barge = BuildBarge(world, tunables, {0.0f, 0.0f, 10.0f},
                                      *bargePath.GetComponent<Engine::PathCreator>(), *screens.bargeUpgrader);
    Heliopter& helicopter = BuildHelicopter(world, tunables, barge.GetTransform());
    // The panels were built before the units whose skins they change, so the link is made here,
    // once barge and boat are there.
    screens.bargeUpgrader->_skins = Engine::Ref<Skins>(barge.GetComponent<Skins>());
    screens.boatUpgrader->_skins = Engine::Ref<Skins>(boat.GetComponent<Skins>());
    screens.progressBar->_target = Engine::Ref<Engine::Transform>(barge.GetTransform());
    // The barge's death ends with the lose popup.
    barge._viewport = Engine::Ref<Viewport>(screens.viewport);

    ObjectPool& pool = BuildObjectPool(world);
    GeneratePathExample& road = BuildPath(world, Names::Road);
    auto& roadMesh = road.GetGameObject().AddComponent<RoadMeshCreator>();
    roadMesh.pathCreator = Engine::Ref<Engine::PathCreator>(road.GetComponent<Engine::PathCreator>());
    // The banks of each level piece are placed from the same half width, so the road and the banks
    // change together with this tunable.
    roadMesh.roadWidth = tunables.riverHalfWidth;
    Engine::NavigationGrid& grid = BuildNavigation(world, tunables);

    Engine::GameObject& levelObject = world.CreateObject(Names::Enviroment);
    levelObject.SetTag(Enviroment::Tag);
    auto& enviroment = levelObject.AddComponent<Enviroment>();
    // The armies and the piece are handed over as templates, so no enemy or bank exists yet when
    // this function returns.
    enviroment._armyLayouts = ArmyLayouts(tunables);
    enviroment._levelConstruct = PieceTemplate(tunables);
    // This field and _roadMeshGenerator below have the same type but take different objects, the
    // barge's path here and the road there. Swapping them would still compile.
    enviroment._generatePath = Engine::Ref<GeneratePathExample>(bargePath);
    enviroment._navigationGrid = Engine::Ref<Engine::NavigationGrid>(grid);
    enviroment._roadMeshGenerator = Engine::Ref<GeneratePathExample>(road);
    enviroment._roadMeshCreator = Engine::Ref<RoadMeshCreator>(roadMesh);
    // A piece builds its upgrade zone with no station bound, since the panel is a scene object
    // that no piece owns. The level manager therefore receives the boat's panel here.
    enviroment._interactiveObject = Engine::Ref<InteractiveObject>(screens.boatUpgrader);
    enviroment._target = Engine::Ref<Engine::Transform>(barge.GetTransform());
    enviroment._progressBar = Engine::Ref<ProgressBar>(screens.progressBar);
    // This copies the handle the barge holds at this moment, so it must come after BuildBarge and
    // won't follow a later change of the barge's field.
    enviroment._pathFollower = barge._pathFollower;
    enviroment._heliopter = Engine::Ref<Heliopter>(helicopter);
    enviroment._playerBehavior = Engine::Ref<PlayerBehavior>(boat);
    enviroment._bargeBehavior = Engine::Ref<BargeBehavior>(barge);

    // Start hooks follow the build order, so by creating this object last its hook comes after
    // those of the objects wired in below.
    auto& entry = world.CreateObject(Names::Enterpoint).AddComponent<Enterpoint>();
    entry._playerBehavior = Engine::Ref<PlayerBehavior>(boat);
    entry._bargeBehavior = Engine::Ref<BargeBehavior>(barge);
    entry._viewport = Engine::Ref<Viewport>(screens.viewport);
    entry._enviroment = Engine::Ref<Enviroment>(enviroment);
    entry._objectPool = Engine::Ref<ObjectPool>(pool);
    entry._upgraders = {Engine::Ref<Upgrader>(screens.bargeUpgrader), Engine::Ref<Upgrader>(screens.boatUpgrader)};
    entry._wallet = Engine::Ref<Wallet>(wallet);
}

void RegisterDefaultScene(Engine::World& world, SceneTunables tunables) {
    // The lambda owns a copy of the tunables because it runs later, when the caller's object may
    // be gone. Each load thus builds from the values given at registration, and later changes on
    // the caller's side have no effect.
    world.RegisterScene(DefaultSceneIndex, DefaultSceneName,
                        [tunables](Engine::World& target) { BuildDefaultScene(target, tunables); });
}

SceneObjects FindSceneObjects(const Engine::World& world) {
    SceneObjects objects;
    // A missing object or component gives an empty handle instead of an error, so callers must
    // check before use. A scene load builds new objects, so look them up again after one.
    objects.boat = FindOn<PlayerBehavior>(world, Names::Boat);
    objects.barge = FindOn<BargeBehavior>(world, Names::Barge);
    objects.enviroment = FindOn<Enviroment>(world, Names::Enviroment);
    objects.camera = FindOn<MainCamera>(world, Names::MainCamera);
    objects.viewport = FindOn<Viewport>(world, Names::Viewport);
    objects.wallet = FindOn<Wallet>(world, Names::Wallet);
    // Both panels are found as the same component type, so only the object name tells them apart.
    objects.bargeUpgrader = FindOn<Upgrader>(world, Names::BargeUpgradePanel);
    objects.boatUpgrader = FindOn<Upgrader>(world, Names::BoatUpgradePanel);
    return objects;
}

}  // namespace Vestrel::Scene
