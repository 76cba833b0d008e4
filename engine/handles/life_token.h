// The shared liveness flag behind weak handles: every object owns one, and
// it reads dead from the moment the object is destroyed.
#pragma once

#include <memory>

namespace Vestrel::Engine {

struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

}  // namespace Vestrel::Engine
