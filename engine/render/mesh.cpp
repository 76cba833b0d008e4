/*
 * Fills, checks and measures a mesh. Order matters: vertices and the sub-mesh count go in before
 * triangles, because SetTriangles checks against what is there at that moment. Bounds change only
 * through RecalculateBounds and Clear.
 */
#include "engine/render/mesh.h"

#include "core/errors.h"

namespace Vestrel::Engine {

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _subMeshes.clear();
    _bounds = {};
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) throw Core::ArgumentException("A mesh has zero or more sub-meshes.");
    _subMeshes.resize(static_cast<std::size_t>(count));
}

void Mesh::SetTriangles(std::vector<std::int32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) throw Core::ArgumentException("Sub-mesh index out of range.");
    if (indices.size() % 3 != 0) throw Core::ArgumentException("Triangle indices come in threes.");
    for (std::int32_t index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) {
            throw Core::ArgumentException("A triangle index is outside the vertices.");
        }
    }
    // Stored only after every check has passed, so a throw leaves the old list in place.
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
}

const std::vector<std::int32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) throw Core::ArgumentException("Sub-mesh index out of range.");
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin from stretching the bounds.
    Vector3 low = _vertices.front();
    Vector3 high = low;
    for (const Vector3& vertex : _vertices) {
        low = Vector3::Min(low, vertex);
        high = Vector3::Max(high, vertex);
    }
    // With x running from 1 to 5, the centre is 3 and the size 4.
    _bounds = {(low + high) * 0.5f, high - low};
}

}  // namespace Vestrel::Engine
