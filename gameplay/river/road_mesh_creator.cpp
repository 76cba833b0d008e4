/*
 * Rebuilds the road slab from the path's current vertices whenever PathUpdated runs. The holder,
 * its components and the mesh are made when absent and then reused, with only the mesh contents
 * replaced. The steps depend on their order: materials go to the renderer, and geometry into the
 * mesh, that AssignMeshComponents provides.
 */
#include "gameplay/river/road_mesh_creator.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/world/world.h"

namespace Vestrel::Game {

using namespace Engine;

namespace {

// Offsets, within a path vertex's block of eight, of the top's two triangles
// towards the next block, and of the four side triangles.
constexpr int TopMap[6] = {0, 8, 1, 1, 8, 9};
// Each side is a quad of two triangles: the left joins 4 and 6 to 12 and 14 in the next block, the
// right joins 5 and 7 to 13 and 15.
constexpr int SideMap[12] = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};

}  // namespace

void RoadMeshCreator::PathUpdated() {
    if (pathCreator.Get() == nullptr) return;
    AssignMeshComponents();
    AssignMaterials();
    CreateRoadMesh();
}

void RoadMeshCreator::AssignMeshComponents() {
    if (meshHolder.Get() == nullptr) meshHolder = Ref<GameObject>(GetWorld().CreateObject("Road Mesh Holder"));
    GameObject& holder = *meshHolder;
    Transform& transform = holder.GetTransform();
    // Path points go into the mesh unchanged, so the holder sits at identity; otherwise the road
    // would be moved, turned or scaled off the path.
    transform.SetRotation(Quaternion::Identity());
    transform.SetPosition(Vector3::Zero());
    transform.SetLocalScale(Vector3::One());

    MeshFilter* filter = holder.GetComponent<MeshFilter>();
    if (filter == nullptr) filter = &holder.AddComponent<MeshFilter>();
    MeshRenderer* renderer = holder.GetComponent<MeshRenderer>();
    if (renderer == nullptr) renderer = &holder.AddComponent<MeshRenderer>();
    meshFilter = Ref<MeshFilter>(filter);
    meshRenderer = Ref<MeshRenderer>(renderer);

    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        filter->SetSharedMesh(mesh);
    }
}

void RoadMeshCreator::AssignMaterials() {
    if (!roadMaterial || !undersideMaterial) return;
    meshRenderer->SetSharedMaterials({roadMaterial, undersideMaterial, undersideMaterial});
    roadMaterial->SetMainTextureScale({1.0f, textureTiling});
}

void RoadMeshCreator::CreateRoadMesh() {
    const VertexPath& road = path();
    const int n = road.NumPoints();
    const bool closed = road.IsClosedLoop();
    const auto vertexCount = static_cast<std::size_t>(8 * n);
    // Each gap between neighbouring path vertices is one quad per surface, and a closed path has
    // one more gap. An open path of 3 points gives 24 vertices, 4 triangles (12 indices) for the
    // top and 24 indices for both sides together.
    const int triangles = 2 * (n - 1) + (closed ? 2 : 0);
    std::vector<Vector3> vertices(vertexCount);
    std::vector<Vector3> normals(vertexCount);
    std::vector<Vector2> uvs(vertexCount);
    std::vector<std::int32_t> top(static_cast<std::size_t>(3 * triangles));
    std::vector<std::int32_t> underside(static_cast<std::size_t>(3 * triangles));
    std::vector<std::int32_t> sides(static_cast<std::size_t>(6 * triangles));

    const bool usePathNormals = !(road.Is3D() && flattenSurface);
    const float halfWidth = std::abs(roadWidth);
    // On a closed path the last block joins the first: with 3 points, i = 2 has v = 16, and offset
    // 8 gives 24, which wraps to 0.
    const auto wrap = [&](int index) { return static_cast<std::int32_t>(index % (8 * n)); };
    for (int i = 0; i < n; ++i) {
        const int v = 8 * i;
        const int t = 6 * i;
        const Vector3 tangent = road.GetTangent(i);
        // The path normal serves as the sideways direction, so up is derived from it; in the flat
        // case up is given and sideways is derived.
        const Vector3 up = usePathNormals ? Vector3::Cross(tangent, road.GetNormal(i)) : road.Up();
        const Vector3 right = usePathNormals ? road.GetNormal(i) : Vector3::Cross(up, tangent);
        const Vector3 left = road.GetPoint(i) - right * halfWidth;
        const Vector3 rightEdge = road.GetPoint(i) + right * halfWidth;
        const Vector3 depth = up * thickness;
        const Vector3 block[4] = {left, rightEdge, left - depth, rightEdge - depth};
        for (int k = 0; k < 4; ++k) {
            vertices[static_cast<std::size_t>(v + k)] = block[k];
            // Corners are stored twice because the sides need different normals from the top and
            // underside.
            vertices[static_cast<std::size_t>(v + 4 + k)] = block[k];
        }
        uvs[static_cast<std::size_t>(v + 0)] = {0.0f, road.GetTime(i)};
        uvs[static_cast<std::size_t>(v + 1)] = {1.0f, road.GetTime(i)};
        const Vector3 blockNormals[8] = {up, up, -up, -up, -right, right, -right, right};
        for (int k = 0; k < 8; ++k) normals[static_cast<std::size_t>(v + k)] = blockNormals[k];

        if (i < n - 1 || closed) {
            for (int j = 0; j < 6; ++j) {
                top[static_cast<std::size_t>(t + j)] = wrap(v + TopMap[j]);
                // Reading the map backwards reverses the winding, and + 2 moves to the corners
                // below: 11, 10, 3, then 3, 10, 2.
                underside[static_cast<std::size_t>(t + j)] = wrap(v + TopMap[5 - j] + 2);
            }
            for (int j = 0; j < 12; ++j) sides[static_cast<std::size_t>(2 * t + j)] = wrap(v + SideMap[j]);
        }
    }

    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uvs));
    mesh->SetNormals(std::move(normals));
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(std::move(top), 0);
    mesh->SetTriangles(std::move(underside), 1);
    mesh->SetTriangles(std::move(sides), 2);
    mesh->RecalculateBounds();
}

}  // namespace Vestrel::Game
