// The path component: holds a Bezier path and the vertex path derived from
// it, rebuilt whenever the Bezier path or its normals angle has changed since
// the last read. Replacing the Bezier path raises `PathUpdated`.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/events/delegate.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/vertex_path.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class PathCreator : public Component {
public:
    // Raised after every replacement of the Bezier path.
    Delegate<> PathUpdated;

    // Live access: changes (such as the normals angle) show in the next read
    // of Path().
    BezierPath& GetBezierPath() { return _bezier; }
    const BezierPath& GetBezierPath() const { return _bezier; }
    void SetBezierPath(BezierPath path);

    const VertexPath& Path() const;

    float VertexSpacing() const { return _vertexSpacing; }
    void SetVertexSpacing(float spacing);

private:
    BezierPath _bezier;
    float _vertexSpacing = VertexPath::DefaultVertexSpacing;
    mutable std::optional<VertexPath> _vertexPath;
    mutable std::uint32_t _builtRevision = 0;
};

}  // namespace Vestrel::Engine
