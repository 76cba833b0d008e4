// The marker of a candidate target: a collider whose object carries an
// ITarget can be picked by the guns' target finders.
#pragma once

namespace Vestrel::Game {

class ITarget {
public:
    virtual ~ITarget() = default;
};

}  // namespace Vestrel::Game
