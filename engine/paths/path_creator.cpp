/*
 * Drops the cached vertex path on each setter call and rebuilds it on the next read, which also
 * compares revisions to catch edits made directly to the Bezier path.
 */
#include "engine/paths/path_creator.h"

#include <utility>

namespace Vestrel::Engine {

void PathCreator::SetBezierPath(BezierPath path) {
    _bezier = std::move(path);
    _vertexPath.reset();
    if (PathUpdated) PathUpdated();
}

void PathCreator::SetVertexSpacing(float spacing) {
    _vertexSpacing = spacing;
    _vertexPath.reset();
}

const VertexPath& PathCreator::Path() const {
    if (!_vertexPath || _builtRevision != _bezier.Revision()) {
        _vertexPath.emplace(_bezier, _vertexSpacing);
        _builtRevision = _bezier.Revision();
    }
    return *_vertexPath;
}

}  // namespace Vestrel::Engine
