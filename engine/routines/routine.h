// Step routines: C++20 coroutines that a component starts and the world
// resumes, one step per wait.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);      // scaled seconds
//       co_await WaitUntil([this] { return _ready; });  // tested once per frame
//       co_await NextFrame();
//   }
//   RoutineHandle handle = StartRoutine(Blink());
//
// A wait registered during a frame is first tested in the next frame, so
// every wait lasts at least one frame. Second-waits count scaled time in
// integer ticks: a wait of N seconds begun at time t resumes in the first
// frame whose time is at least t + N. WaitForFixedUpdate resumes after the
// next physics step, WaitForEndOfFrame after the tweens of the current frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Vestrel::Engine {

class RoutineScheduler;

// The return type of a step routine. It does nothing until it is handed to
// Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the coroutine over; the Routine is empty afterwards.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Identifies a started routine; empty by default and once the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsEmpty() const { return _generation == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

namespace RoutineWaits {
void Seconds(Routine::Handle routine, float seconds);
void NextFrame(Routine::Handle routine);
void Until(Routine::Handle routine, bool (*test)(const void*), const void* state, bool expected);
void FixedStep(Routine::Handle routine);
void EndOfFrame(Routine::Handle routine);
}  // namespace RoutineWaits

// Waits the given number of scaled seconds (rounded to whole ticks).
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { RoutineWaits::Seconds(routine, _seconds); }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { RoutineWaits::NextFrame(routine); }
    void await_resume() const noexcept {}
};

// Waits until after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { RoutineWaits::FixedStep(routine); }
    void await_resume() const noexcept {}
};

// Waits until the tweens of the frame have advanced.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { RoutineWaits::EndOfFrame(routine); }
    void await_resume() const noexcept {}
};

// Waits until the condition reads `Expected`, testing it once per frame from
// the next frame on. Let the condition capture by reference or pointer: with
// g++ 12, a routine ended while it waits here destroys the waiting condition
// twice when the condition's captures have destructors (a compiler fault).
template <class Condition, bool Expected>
class WaitForCondition {
public:
    explicit WaitForCondition(Condition condition) : _condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { RoutineWaits::Until(routine, &Test, this, Expected); }
    void await_resume() const noexcept {}

private:
    static bool Test(const void* self) {
        return static_cast<bool>(static_cast<const WaitForCondition*>(self)->_condition());
    }
    Condition _condition;
};

template <class Condition>
auto WaitUntil(Condition condition) {
    return WaitForCondition<Condition, true>(std::move(condition));
}

template <class Condition>
auto WaitWhile(Condition condition) {
    return WaitForCondition<Condition, false>(std::move(condition));
}

}  // namespace Vestrel::Engine
