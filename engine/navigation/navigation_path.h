// The result of one path request: whether it failed, the start and end that
// were asked for, and the points to follow. Results are pooled by the grid
// that makes them: a holder claims the one it keeps and releases it when done;
// the pool reuses a result only once no one holds it any more (a claim that
// was never released does not keep a dropped result out of use).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace Vestrel::Engine {

class NavigationPath {
public:
    bool error = false;
    std::string errorLog;
    Vector3 startPoint;
    Vector3 endPoint;
    std::vector<Vector3> vectorPath;

    void Claim() { ++_claims; }
    // A release without a claim is ignored.
    void Release() {
        if (_claims > 0) --_claims;
    }
    int ClaimCount() const { return _claims; }

private:
    int _claims = 0;
};

using NavigationPathPtr = std::shared_ptr<NavigationPath>;

}  // namespace Vestrel::Engine
