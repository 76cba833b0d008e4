#include "engine/routines/routine_scheduler.h"

#include <string>

#include "engine/log/log_sink.h"
#include "engine/time/clock.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

namespace {

std::string Describe(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock, LogSink& log) : _clock(clock), _log(log) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const auto [index, generation] = _slots.Acquire();
    Slot& slot = _slots[index];
    slot.handle = handle;
    slot.owner = &owner;
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    ++owner._routineCount;
    RoutineHandle result(index, generation);
    Resume(index);
    return result;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    Slot* slot = _slots.Find(handle._slot, handle._generation);
    if (slot == nullptr || !slot->handle || slot->stopRequested) return nullptr;
    return slot;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr) return;
    if (slot->running) {
        slot->stopRequested = true;  // ends when the running step reaches its next wait
    } else {
        End(handle._slot);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner._routineCount == 0) return;
    for (std::uint32_t index = 0; index < _slots.SlotCount(); ++index) {
        Slot& slot = _slots[index];
        if (slot.owner != &owner || !slot.handle || slot.stopRequested) continue;
        if (slot.running) {
            slot.stopRequested = true;
        } else {
            End(index);
        }
    }
}

void RoutineScheduler::End(std::uint32_t index) {
    Slot& slot = _slots[index];
    Routine::Handle handle = slot.handle;
    if (!handle) return;
    if (slot.owner != nullptr) --slot.owner->_routineCount;
    slot.handle = {};
    slot.owner = nullptr;
    slot.kind = WaitKind::None;
    slot.stopRequested = false;
    _slots.Release(index);
    handle.destroy();
}

void RoutineScheduler::Resume(std::uint32_t index) {
    Routine::Handle handle = _slots[index].handle;
    _slots[index].running = true;
    _slots[index].kind = WaitKind::None;
    handle.resume();
    // The step may have started routines and grown _slots: index again.
    Slot& slot = _slots[index];
    slot.running = false;
    if (handle.promise().exception) {
        _log.Error("Exception in a step routine: " + Describe(handle.promise().exception));
        End(index);
    } else if (handle.done() || slot.stopRequested) {
        End(index);
    }
}

RoutineScheduler::Slot& RoutineScheduler::Register(Routine::Handle routine, WaitKind kind) {
    Slot& slot = _slots[routine.promise().slot];
    slot.kind = kind;
    slot.registeredFrame = _clock.FrameCount();
    slot.registeredPass = _pass;
    return slot;
}

void RoutineWaits::Seconds(Routine::Handle routine, float seconds) {
    RoutineScheduler& scheduler = *routine.promise().scheduler;
    auto& slot = scheduler.Register(routine, RoutineScheduler::WaitKind::Seconds);
    slot.dueTick = scheduler._clock.TimeTicks() + Clock::ToTicks(seconds);
}

void RoutineWaits::NextFrame(Routine::Handle routine) {
    routine.promise().scheduler->Register(routine, RoutineScheduler::WaitKind::NextFrame);
}

void RoutineWaits::Until(Routine::Handle routine, bool (*test)(const void*), const void* state, bool expected) {
    auto& slot = routine.promise().scheduler->Register(routine, RoutineScheduler::WaitKind::Until);
    slot.test = test;
    slot.testState = state;
    slot.expected = expected;
}

void RoutineWaits::FixedStep(Routine::Handle routine) {
    routine.promise().scheduler->Register(routine, RoutineScheduler::WaitKind::FixedStep);
}

void RoutineWaits::EndOfFrame(Routine::Handle routine) {
    routine.promise().scheduler->Register(routine, RoutineScheduler::WaitKind::EndOfFrame);
}

void RoutineScheduler::ResumeFrame() { ResumeKind(WaitKind::NextFrame); }

void RoutineScheduler::ResumeAfterFixedStep() { ResumeKind(WaitKind::FixedStep); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeKind(WaitKind::EndOfFrame); }

void RoutineScheduler::ResumeKind(WaitKind kind) {
    std::uint64_t pass = ++_pass;
    std::int64_t frame = _clock.FrameCount();
    std::int64_t now = _clock.TimeTicks();
    bool frameStep = kind == WaitKind::NextFrame;
    const auto& order = _slots.Order();
    std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto entry = order[i];
        Slot* found = _slots.Current(entry);
        if (found == nullptr || !found->handle || found->running || found->stopRequested) continue;
        Slot& slot = *found;
        bool ready = false;
        if (frameStep) {
            if (slot.registeredFrame == frame) continue;
            switch (slot.kind) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = now >= slot.dueTick; break;
                case WaitKind::Until:
                    try {
                        bool expected = slot.expected;
                        ready = slot.test(slot.testState) == expected;
                    } catch (const std::exception& error) {
                        _log.Error(std::string("Exception in a step routine's condition: ") + error.what());
                        End(entry.slot);
                        continue;
                    }
                    break;
                default: break;
            }
        } else {
            ready = slot.kind == kind && slot.registeredPass != pass;
        }
        if (ready) Resume(entry.slot);
    }
    _slots.Compact();
}

void RoutineScheduler::Clear() {
    for (std::uint32_t index = 0; index < _slots.SlotCount(); ++index) {
        if (_slots[index].handle) End(index);
    }
    _slots.Compact();
}

}  // namespace Vestrel::Engine
