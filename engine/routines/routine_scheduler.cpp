/*
 * Drives coroutines through a table of slots. Start takes over the frame and runs its first step;
 * each co_await then calls a RoutineWaits function, which records in the slot what the routine
 * waits for. The three Resume passes go through ResumeKind, which picks the slots whose wait is
 * over and resumes them. Every ending goes through End, which unlinks the slot from its owner and
 * destroys the frame. User code runs inside steps, conditions and frame destructors and may call
 * back in, so slot references are not kept across those calls.
 */
#include "engine/routines/routine_scheduler.h"

#include <string>

#include "core/saturating_int.h"
#include "engine/log/guarded_call.h"
#include "engine/log/log_sink.h"
#include "engine/time/clock.h"

namespace Vestrel::Engine {

RoutineScheduler::RoutineScheduler(const Clock& clock, LogSink& log) : _clock(clock), _log(log) {}

// Ending a routine writes to its owner's list, so owners that still have routines must be alive
// here.
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(RoutineOwner& owner, Routine routine) {
    // From here the scheduler owns the frame, and the emptied Routine no longer destroys it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const auto [index, generation] = _slots.Acquire();
    Slot& slot = _slots[index];
    slot.handle = handle;
    slot.owner = &owner;
    slot.previousOfOwner = owner._lastRoutine;
    if (owner._lastRoutine == RoutineOwner::NoRoutine) {
        owner._firstRoutine = index;
    } else {
        _slots[owner._lastRoutine].nextOfOwner = index;
    }
    owner._lastRoutine = index;
    // Both fields must be set before the first step, because its first wait finds the scheduler
    // and slot through them.
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    RoutineHandle result(index, generation);
    // The first step runs before Start returns, so a routine that never waits has already ended
    // when the caller gets its handle.
    Resume(index);
    return result;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    Slot* slot = _slots.Find(handle._slot, handle._generation);
    // A routine asked to stop counts as ended at once, although its frame lives until the current
    // step returns.
    if (slot == nullptr || !slot->handle || slot->stopRequested) return nullptr;
    return slot;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Find(handle) != nullptr) Stop(handle._slot);
}

void RoutineScheduler::Stop(std::uint32_t index) {
    Slot& slot = _slots[index];
    if (slot.running) {
        slot.stopRequested = true;  // ends when the running step reaches its next wait
    } else {
        End(index);
    }
}

void RoutineScheduler::StopAll(RoutineOwner& owner) {
    // Ending a routine runs the destructors of its frame, which may start or
    // stop routines of this owner: walk the list again from its start after each.
    std::uint32_t index = owner._firstRoutine;
    while (index != RoutineOwner::NoRoutine) {
        Slot& slot = _slots[index];
        std::uint32_t next = slot.nextOfOwner;
        if (slot.running) {
            // A running routine stays in the list, so the walk has to step past it.
            slot.stopRequested = true;
            index = next;
        } else {
            End(index);
            index = owner._firstRoutine;
        }
    }
}

// Takes a slot out of its owner's doubly linked list. With slots 4, 7 and 9, removing 7 links 4
// and 9 to each other; removing 4 makes 7 the owner's first.
void RoutineScheduler::Unlink(std::uint32_t index) {
    Slot& slot = _slots[index];
    RoutineOwner& owner = *slot.owner;
    if (slot.previousOfOwner == RoutineOwner::NoRoutine) {
        owner._firstRoutine = slot.nextOfOwner;
    } else {
        _slots[slot.previousOfOwner].nextOfOwner = slot.nextOfOwner;
    }
    if (slot.nextOfOwner == RoutineOwner::NoRoutine) {
        owner._lastRoutine = slot.previousOfOwner;
    } else {
        _slots[slot.nextOfOwner].previousOfOwner = slot.previousOfOwner;
    }
    slot.owner = nullptr;
    slot.previousOfOwner = RoutineOwner::NoRoutine;
    slot.nextOfOwner = RoutineOwner::NoRoutine;
}

void RoutineScheduler::End(std::uint32_t index) {
    Slot& slot = _slots[index];
    Routine::Handle handle = slot.handle;
    // The handle is cleared before the frame is destroyed, so a second call for an ended slot does
    // nothing.
    if (!handle) return;
    Unlink(index);
    slot.handle = {};
    slot.kind = WaitKind::None;
    slot.stopRequested = false;
    _slots.Release(index);
    handle.destroy();  // last: the frame's destructors may start routines and move the slots
}

void RoutineScheduler::Resume(std::uint32_t index) {
    Routine::Handle handle = _slots[index].handle;
    // While this is set, Stop and StopAll only leave a request: destroying a coroutine that is not
    // suspended is undefined behaviour.
    _slots[index].running = true;
    _slots[index].kind = WaitKind::None;
    handle.resume();
    // The step may have started routines and grown _slots: index again.
    Slot& slot = _slots[index];
    slot.running = false;
    // The promise keeps what the step threw. It lives in the frame, so the message is built before
    // End destroys it.
    if (handle.promise().exception) {
        _log.Error("Exception in a step routine: " + DescribeException(handle.promise().exception));
        End(index);
    } else if (handle.done() || slot.stopRequested) {
        // A finished coroutine stays suspended at its final point and does not free itself, so its
        // frame is destroyed here.
        End(index);
    }
}

RoutineScheduler::Slot& RoutineScheduler::Register(Routine::Handle routine, WaitKind kind) {
    Slot& slot = _slots[routine.promise().slot];
    slot.kind = kind;
    // The two stamps keep a wait from ending too early: the frame number serves the frame step,
    // the pass number the other passes.
    slot.registeredFrame = _clock.FrameCount();
    slot.registeredPass = _pass;
    return slot;
}

void RoutineWaits::Seconds(Routine::Handle routine, float seconds) {
    RoutineScheduler& scheduler = *routine.promise().scheduler;
    auto& slot = scheduler.Register(routine, RoutineScheduler::WaitKind::Seconds);
    // At tick 100, a wait of 50 ticks is due at 150 and ends in the first later frame that reads
    // 150 or more.
    slot.dueTick = Core::SaturatingAdd(scheduler._clock.TimeTicks(), Clock::ToTicks(seconds));
}

void RoutineWaits::NextFrame(Routine::Handle routine) {
    routine.promise().scheduler->Register(routine, RoutineScheduler::WaitKind::NextFrame);
}

void RoutineWaits::Until(Routine::Handle routine, bool (*test)(const void*), const void* state, bool expected) {
    auto& slot = routine.promise().scheduler->Register(routine, RoutineScheduler::WaitKind::Until);
    slot.test = test;
    // The state is the awaiter object inside the coroutine's frame, so it stays valid while the
    // routine is suspended on it.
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
    // A wait registered during pass 7 is skipped by that pass and can end in pass 8, even within
    // the same frame, as when a frame has several physics steps.
    std::uint64_t pass = ++_pass;
    std::int64_t frame = _clock.FrameCount();
    std::int64_t now = _clock.TimeTicks();
    bool frameStep = kind == WaitKind::NextFrame;
    auto openPass = _slots.OpenPass();
    const auto& order = _slots.Order();
    // The count is fixed up front, so routines started during this pass are not visited by it.
    std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a resumed step may start routines and grow the order.
        const auto entry = order[i];
        Slot* found = _slots.Current(entry);
        if (found == nullptr || !found->handle || found->running || found->stopRequested) continue;
        Slot& slot = *found;
        bool ready = false;
        if (frameStep) {
            // A wait begun in frame 12 is first looked at in frame 13, even if its time is already
            // up.
            if (slot.registeredFrame == frame) continue;
            switch (slot.kind) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = now >= slot.dueTick; break;
                case WaitKind::Until: ready = TestCondition(entry.slot); break;
                default: break;
            }
        } else {
            ready = slot.kind == kind && slot.registeredPass != pass;
        }
        // Goes by index, since testing a condition may have moved the slots and left the reference
        // stale.
        if (ready) Resume(entry.slot);
    }
    _slots.Compact();
}

bool RoutineScheduler::TestCondition(std::uint32_t index) {
    Slot& slot = _slots[index];
    // The test and its state are copied out first, because the call may move the slot.
    bool (*test)(const void*) = slot.test;
    const void* state = slot.testState;
    bool expected = slot.expected;
    bool result = false;
    slot.running = true;  // the condition lives in the routine's frame
    bool tested = CallGuarded(
        _log, [] { return "a step routine's condition"; }, [&] { result = test(state) == expected; });
    // The condition may have started routines and grown _slots: index again.
    Slot& after = _slots[index];
    after.running = false;
    if (!tested || after.stopRequested) {
        End(index);
        // False keeps ResumeKind from resuming a routine that has just ended.
        return false;
    }
    return result;
}

void RoutineScheduler::Clear() {
    for (std::uint32_t index = 0; index < _slots.SlotCount(); ++index) {
        if (_slots.IsLive(index)) Stop(index);
    }
    _slots.Compact();
}

}  // namespace Vestrel::Engine
