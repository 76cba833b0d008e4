// Builds the road along the road's path: a slab `roadWidth` either side of the
// path and `thickness` deep, as one mesh with three sub-meshes (0 the top,
// 1 the underside, 2 the two sides), on a holder object of its own.
//
// Mesh layout for a path of N vertices: 8 vertices per path vertex i, block
// v = 8i: v+0 and v+1 the top's left and right edge, v+2 and v+3 the same
// edges `thickness` below, v+4..v+7 copies of v+0..v+3 for the flat-shaded
// sides. Texture coordinates (0, time) and (1, time) on v+0 and v+1, (0, 0)
// elsewhere. 2(N - 1) triangles per surface on an open path, 2N on a closed
// one; the underside winds the other way so it faces down. The frame at each
// vertex follows the path's normals, unless the path is three-dimensional and
// `flattenSurface` is set: then the road lies flat under the path's up vector.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/game_object.h"
#include "engine/world/ref.h"
#include "gameplay/river/path_scene_tool.h"

namespace Vestrel::Game {

class RoadMeshCreator : public PathSceneTool {
public:
    // Half the road's width: each edge lies abs(roadWidth) from the path.
    float roadWidth = 0.4f;
    float thickness = 0.15f;
    bool flattenSurface = false;
    std::shared_ptr<Engine::Material> roadMaterial;
    std::shared_ptr<Engine::Material> undersideMaterial;
    float textureTiling = 1.0f;

    Engine::Ref<Engine::GameObject> meshHolder;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::shared_ptr<Engine::Mesh> mesh;

    void CreateRoad() { PathUpdated(); }
    void PathUpdated() override;

private:
    void AssignMeshComponents();
    void AssignMaterials();
    void CreateRoadMesh();
};

}  // namespace Vestrel::Game
