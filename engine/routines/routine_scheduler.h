// Runs the step routines of one world: starts them, resumes them at their
// waits and ends them with their owners.
//
// Routines are resumed in the order they were started. A routine ends without
// being resumed when it is stopped, when its owner's object is deactivated or
// destroyed, or when it throws (the exception is written to the log). A
// routine may stop itself or deactivate its own object: the step that does so
// runs on to its next wait, and the routine then ends there.
//
// While the scheduler is inside a routine (a step, or the test of its
// condition), the routine's frame stays alive: stopping it from there, by
// Stop, StopAll, deactivation or Clear, ends it once the call returns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/routines/routine.h"
#include "engine/routines/routine_owner.h"
#include "engine/handles/generational_slots.h"

namespace Vestrel::Engine {

class Clock;
class LogSink;

class RoutineScheduler {
public:
    RoutineScheduler(const Clock& clock, LogSink& log);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(RoutineOwner& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(RoutineOwner& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Routines started and not yet ended.
    std::size_t Count() const { return _slots.LiveCount(); }

    // Frame order step 4: resumes every routine whose wait is over.
    void ResumeFrame();
    // After each physics step: resumes routines waiting for it.
    void ResumeAfterFixedStep();
    // After the tweens of a frame: resumes routines waiting for the frame's end.
    void ResumeEndOfFrame();
    // Ends every routine without resuming it (world teardown); one that is
    // running ends at its next wait.
    void Clear();

private:
    friend void RoutineWaits::Seconds(Routine::Handle, float);
    friend void RoutineWaits::NextFrame(Routine::Handle);
    friend void RoutineWaits::Until(Routine::Handle, bool (*)(const void*), const void*, bool);
    friend void RoutineWaits::FixedStep(Routine::Handle);
    friend void RoutineWaits::EndOfFrame(Routine::Handle);

    enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, Until, FixedStep, EndOfFrame };

    struct Slot {
        Routine::Handle handle;
        RoutineOwner* owner = nullptr;
        std::uint32_t previousOfOwner = RoutineOwner::NoRoutine;
        std::uint32_t nextOfOwner = RoutineOwner::NoRoutine;
        WaitKind kind = WaitKind::None;
        bool running = false;
        bool stopRequested = false;
        bool expected = true;
        std::int64_t dueTick = 0;
        std::int64_t registeredFrame = 0;
        std::uint64_t registeredPass = 0;
        bool (*test)(const void*) = nullptr;
        const void* testState = nullptr;
    };
    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;
    Slot& Register(Routine::Handle routine, WaitKind kind);
    void Resume(std::uint32_t slot);
    // Ends the routine now, or at its next wait when it is running.
    void Stop(std::uint32_t slot);
    void End(std::uint32_t slot);
    void Unlink(std::uint32_t slot);
    // Tests a condition wait; a condition that throws or stops its routine ends it.
    bool TestCondition(std::uint32_t slot);
    void ResumeKind(WaitKind kind);

    const Clock& _clock;
    LogSink& _log;
    GenerationalSlots<Slot> _slots;  // its order is the start order; a step may grow it
    std::uint64_t _pass = 0;
};

}  // namespace Vestrel::Engine
