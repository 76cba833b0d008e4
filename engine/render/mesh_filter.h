// The mesh an object shows; swapping it changes the look. Data only.
#pragma once

#include <memory>
#include <utility>

#include "engine/render/mesh.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace Vestrel::Engine
