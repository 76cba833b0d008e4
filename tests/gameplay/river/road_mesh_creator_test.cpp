/*
 * Checks the road mesh that is extruded along a path: its vertex blocks, triangles, normals,
 * texture coordinates and materials. CreateRoad reads the creator's current path and writes a
 * block of eight vertices per path point, then joins neighbouring blocks with triangles in three
 * submeshes: top, underside and sides. The tests compute the expected values from the same path,
 * so they hold for any number of points. The holder object and the mesh are made by the first
 * build and reused by later ones.
 */
#include "gameplay/river/road_mesh_creator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world/world.h"

namespace Vestrel::Game {
namespace {

using namespace Engine;

struct RoadFixture : ::testing::Test {
    World world;
    PathCreator& creator = world.CreateObject("Road Path").AddComponent<PathCreator>();
    RoadMeshCreator& road = world.CreateObject("Road").AddComponent<RoadMeshCreator>();

    void SetUp() override {
        // The middle point lies to the side and higher up, so the path both bends and slopes. On a
        // flat, straight path the flattened and unflattened frames could not be told apart.
        BezierPath bezier(std::vector<Vector3>{{0, 0, 0}, {4, 1, 10}, {0, 0, 20}});
        bezier.SetGlobalNormalsAngle(90.0f);
        creator.SetBezierPath(bezier);
        creator.SetVertexSpacing(2.0f);
        road.pathCreator = Ref<PathCreator>(creator);
        road.roadWidth = -1.5f;  // the edges lie abs(roadWidth) from the path
        road.thickness = 0.25f;
    }
    // The mesh exists only after a CreateRoad with a path set, so call this after building.
    const Mesh& Built() const { return *road.mesh; }
};

// Within a block, 0 and 1 are the left and right top edges, 2 and 3 the underside, and 4 to 7
// repeat those four for the sides, which need normals of their own. An open path of n points has n
// - 1 segments, each with two triangles for the top, two for the underside and four for the sides.
TEST_F(RoadFixture, LayoutOfAnOpenRoad) {
    road.CreateRoad();
    const VertexPath& path = creator.Path();
    const int n = path.NumPoints();
    const Mesh& mesh = Built();
    ASSERT_EQ(mesh.Vertices().size(), static_cast<std::size_t>(8 * n));
    ASSERT_EQ(mesh.Normals().size(), static_cast<std::size_t>(8 * n));
    ASSERT_EQ(mesh.UV().size(), static_cast<std::size_t>(8 * n));
    ASSERT_EQ(mesh.SubMeshCount(), 3);
    EXPECT_EQ(mesh.GetTriangles(0).size(), static_cast<std::size_t>(3 * 2 * (n - 1)));
    EXPECT_EQ(mesh.GetTriangles(1).size(), static_cast<std::size_t>(3 * 2 * (n - 1)));
    EXPECT_EQ(mesh.GetTriangles(2).size(), static_cast<std::size_t>(6 * 2 * (n - 1)));
    for (int sub = 0; sub < 3; ++sub) {
        for (std::int32_t index : mesh.GetTriangles(sub)) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, 8 * n);
        }
    }
    // The first quad of the top joins the first two blocks; the underside
    // runs the same corners in reverse, one slab lower.
    EXPECT_EQ(std::vector<std::int32_t>(mesh.GetTriangles(0).begin(), mesh.GetTriangles(0).begin() + 6),
              (std::vector<std::int32_t>{0, 8, 1, 1, 8, 9}));
    // Reversing the top's indices and adding 2 gives these: 9, 8, 1, 1, 8, 0 becomes 11, 10, 3, 3,
    // 10, 2. The reversed winding makes the underside face down.
    EXPECT_EQ(std::vector<std::int32_t>(mesh.GetTriangles(1).begin(), mesh.GetTriangles(1).begin() + 6),
              (std::vector<std::int32_t>{11, 10, 3, 3, 10, 2}));
    // The first six indices are the left side and the last six the right. The right side mirrors
    // the left with reversed winding, 4, 6, 14 becoming 5, 15, 7, so that both face outwards.
    EXPECT_EQ(std::vector<std::int32_t>(mesh.GetTriangles(2).begin(), mesh.GetTriangles(2).begin() + 12),
              (std::vector<std::int32_t>{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5}));

    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::size_t>(8 * i);
        // The texture runs from 0 to 1 across the road, and along it follows the path's time.
        EXPECT_EQ(mesh.UV()[v], (Vector2{0, path.GetTime(i)}));
        EXPECT_EQ(mesh.UV()[v + 1], (Vector2{1, path.GetTime(i)}));
        EXPECT_EQ(mesh.UV()[v + 2], Vector2{});
        // The width of -1.5 counts as 1.5 to each side, so the top edges are 3 apart.
        EXPECT_NEAR(Vector3::Distance(mesh.Vertices()[v], mesh.Vertices()[v + 1]), 3.0f, 1e-4f);
        EXPECT_EQ(mesh.Vertices()[v + 4], mesh.Vertices()[v]);
        EXPECT_EQ(mesh.Vertices()[v + 7], mesh.Vertices()[v + 3]);
    }
    // This holds when the bounds reach at least as low as the first underside vertex; if that
    // vertex were lower, min would return it and the two sides would differ.
    EXPECT_EQ(mesh.GetBounds().Min().y, std::min(mesh.GetBounds().Min().y, mesh.Vertices()[2].y));
}

TEST_F(RoadFixture, NormalsFollowThePathUnlessFlattened) {
    for (bool flatten : {false, true}) {
        road.flattenSurface = flatten;
        road.CreateRoad();
        const VertexPath& path = creator.Path();
        const Mesh& mesh = Built();
        for (int i = 0; i < path.NumPoints(); ++i) {
            const Vector3 tangent = path.GetTangent(i);
            // Unflattened, the path's normal points right and its cross product with the tangent
            // gives up. Flattened, up is the world's and right is derived from it, so the road
            // does not bank with the path.
            const Vector3 up = flatten ? Vector3::Up() : Vector3::Cross(tangent, path.GetNormal(i));
            const Vector3 right = flatten ? Vector3::Cross(Vector3::Up(), tangent) : path.GetNormal(i);
            const auto v = static_cast<std::size_t>(8 * i);
            // The order follows the block: two for the top, two for the underside, then left,
            // right, left, right for the sides.
            const Vector3 expected[8] = {up, up, -up, -up, -right, right, -right, right};
            for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(mesh.Normals()[v + k], expected[k]) << "flatten " << flatten;
            EXPECT_EQ(mesh.Vertices()[v], path.GetPoint(i) - right * 1.5f);
            EXPECT_EQ(mesh.Vertices()[v + 3], path.GetPoint(i) + right * 1.5f - up * 0.25f);
        }
        if (flatten) {
            EXPECT_EQ(mesh.Normals()[0], (Vector3{0, 1, 0})) << "a flat road faces the sky";
        }
    }
}

TEST_F(RoadFixture, ClosedLoopWrapsItsLastQuadToTheFirst) {
    creator.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true));
    road.CreateRoad();
    const int n = creator.Path().NumPoints();
    const Mesh& mesh = Built();
    ASSERT_EQ(mesh.GetTriangles(0).size(), static_cast<std::size_t>(3 * 2 * n));
    const auto& top = mesh.GetTriangles(0);
    const std::size_t t = static_cast<std::size_t>(6 * (n - 1));
    // The last quad would use v + 8 and v + 9, which lie past the end and wrap to 0 and 1. With 5
    // points, v is 32 and 40 and 41 become 0 and 1.
    const int v = 8 * (n - 1);
    EXPECT_EQ(std::vector<std::int32_t>(top.begin() + static_cast<std::ptrdiff_t>(t), top.end()),
              (std::vector<std::int32_t>{v, 0, v + 1, v + 1, 0, 1}));
}

// One point has no neighbour to join, so the block of eight vertices stands alone.
TEST_F(RoadFixture, SinglePointPathGivesOneBlockAndNoTriangles) {
    creator.SetBezierPath(BezierPath(std::vector<Vector3>{{1, 2, 3}}));
    road.CreateRoad();
    EXPECT_EQ(Built().Vertices().size(), 8u);
    EXPECT_TRUE(Built().GetTriangles(0).empty());
}

TEST_F(RoadFixture, HolderAndMeshAreMadeOnceAndReset) {
    road.CreateRoad();
    GameObject* holder = road.meshHolder.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "Road Mesh Holder");
    const std::shared_ptr<Mesh> mesh = road.mesh;
    EXPECT_EQ(road.meshFilter->SharedMesh(), mesh);
    // Vertices are written at the path's own coordinates, so a moved or scaled holder would
    // displace the road. The rebuild has to put its transform back.
    holder->GetTransform().SetPosition({5, 5, 5});
    holder->GetTransform().SetLocalScale({2, 2, 2});
    road.TriggerUpdate();
    EXPECT_EQ(road.meshHolder.Get(), holder);
    EXPECT_EQ(road.mesh, mesh);
    EXPECT_EQ(holder->GetTransform().Position(), Vector3::Zero());
    EXPECT_EQ(holder->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(holder->GetComponents<MeshFilter>().size(), 1u);
}

TEST_F(RoadFixture, MaterialsAreAssignedOnlyWhenBothAreSet) {
    road.CreateRoad();
    auto keep = std::make_shared<Material>("Keep");
    road.meshRenderer->SetSharedMaterials({keep});
    road.undersideMaterial = std::make_shared<Material>("Underside");
    road.CreateRoad();
    ASSERT_EQ(road.meshRenderer->SharedMaterials().size(), 1u);
    EXPECT_EQ(road.meshRenderer->SharedMaterials()[0], keep) << "roadMaterial unset: materials kept";

    road.roadMaterial = std::make_shared<Material>("Road");
    road.textureTiling = 4.0f;
    road.CreateRoad();
    // The materials go by submesh, with the sides sharing the underside's.
    EXPECT_EQ(road.meshRenderer->SharedMaterials(),
              (std::vector<std::shared_ptr<Material>>{road.roadMaterial, road.undersideMaterial, road.undersideMaterial}));
    // Tiling applies along the road, while the texture still fits once across it.
    EXPECT_EQ(road.roadMaterial->MainTextureScale(), (Vector2{1, 4}));
}

TEST(RoadMeshCreatorTest, WithoutAPathNothingIsBuiltAndDestroyIsAnnounced) {
    World world;
    GameObject& object = world.CreateObject("Road");
    auto& road = object.AddComponent<RoadMeshCreator>();
    road.CreateRoad();
    EXPECT_EQ(road.meshHolder.Get(), nullptr);
    EXPECT_FALSE(road.mesh);
    int destroyed = 0;
    road.onDestroyed += [&] { ++destroyed; };
    world.Destroy(object);
    // The destruction is carried out in this step, and the event must be raised even though no
    // road was built.
    world.Step(0.0f);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace Vestrel::Game
