// A mesh: vertices, normals, texture coordinates, index lists per sub-mesh and
// bounds. Data only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {

struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Empties vertices, normals, coordinates and sub-meshes.
    void Clear();

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices) { _vertices = std::move(vertices); }
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals) { _normals = std::move(normals); }
    const std::vector<Vector2>& UV() const { return _uv; }
    void SetUV(std::vector<Vector2> uv) { _uv = std::move(uv); }

    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Empties the sub-meshes beyond the new count and adds empty ones up to it.
    void SetSubMeshCount(int count);
    // Throws ArgumentException for a sub-mesh outside the count or an index outside the vertices.
    void SetTriangles(std::vector<std::int32_t> indices, int subMesh);
    const std::vector<std::int32_t>& GetTriangles(int subMesh) const;

    const Bounds& GetBounds() const { return _bounds; }
    // Bounds around every vertex; empty bounds at the origin without vertices.
    void RecalculateBounds();

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<std::vector<std::int32_t>> _subMeshes;
    Bounds _bounds;
};

}  // namespace Vestrel::Engine
