// What an owner of step routines carries for the scheduler: the ends of the
// list of its routines, so that stopping them all costs what it ends.
#pragma once

#include <cstdint>

namespace Vestrel::Engine {

class RoutineOwner {
public:
    static constexpr std::uint32_t NoRoutine = UINT32_MAX;

protected:
    RoutineOwner() = default;
    ~RoutineOwner() = default;

private:
    friend class RoutineScheduler;
    std::uint32_t _firstRoutine = NoRoutine;  // slots of the scheduler, in start order
    std::uint32_t _lastRoutine = NoRoutine;
};

}  // namespace Vestrel::Engine
