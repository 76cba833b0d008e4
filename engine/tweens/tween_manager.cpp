/*
 * Runs tweens as slots that are created by To, moved on by Advance and ended by Finish or Clear. A
 * Tween handle holds a slot index and a generation, and looks the slot up again on every call, so
 * a handle whose tween has ended finds nothing. Advance adds the frame's ticks to each tween,
 * turns the elapsed time into an eased fraction and passes it to the apply callback. Callbacks may
 * create or end tweens at any point, so the loops check that an entry is still current before
 * using it.
 */
#include "engine/tweens/tween_manager.h"

#include <limits>
#include <utility>
#include <vector>

#include "core/saturating_int.h"
#include "engine/log/guarded_call.h"
#include "engine/log/log_sink.h"
#include "engine/time/clock.h"

namespace Vestrel::Engine {

namespace {

// Endless loops get the largest tick count as their end. Otherwise three loops of 500,000 ticks
// end at 1,500,000.
std::int64_t LoopEnd(std::int64_t durationTicks, int loops) {
    if (loops < 0) return std::numeric_limits<std::int64_t>::max();
    return Core::SaturatingMultiply(durationTicks, loops);
}

}  // namespace

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* slot = _manager ? _manager->Find(_slot, _generation) : nullptr) slot->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* slot = _manager ? _manager->Find(_slot, _generation) : nullptr) {
        slot->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        // The end depends on the loop count, so it is worked out again here. If the elapsed time
        // is already past the new end, the next Advance that moves this tween completes it.
        slot->endTicks = LoopEnd(slot->durationTicks, slot->loops);
        slot->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* slot = _manager ? _manager->Find(_slot, _generation) : nullptr) slot->ease = ease;
    return *this;
}

void Tween::Kill() {
    if (_manager && _manager->Find(_slot, _generation)) _manager->Finish(_slot, false);
}

void Tween::Complete() {
    if (_manager && _manager->Find(_slot, _generation)) _manager->Finish(_slot, true);
}

bool Tween::IsActive() const { return _manager && _manager->Find(_slot, _generation) != nullptr; }

TweenManager::Slot* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    return _slots.Find(slot, generation);
}

Tween TweenManager::To(LifeTokenPtr token, const void* targetKey, float duration, std::function<void(float)> apply) {
    const auto [index, generation] = _slots.Acquire();
    Slot& slot = _slots[index];
    // A zero, negative or NaN duration becomes 0 ticks. With a finite loop count the end is then 0
    // too, and the tween completes the first time Advance moves it.
    slot.durationTicks = Clock::ToTicks(duration);
    slot.endTicks = LoopEnd(slot.durationTicks, slot.loops);
    slot.createdFrame = _clock.FrameCount();
    slot.targetKey = targetKey;
    slot.token = std::move(token);
    slot.apply = std::move(apply);
    return Tween(this, index, generation);
}

float TweenManager::Fraction(const Slot& slot, std::int64_t elapsed) const {
    // Avoids a division by zero for an endless tween of zero length, which does not finish in
    // Advance and stays at its end value.
    if (slot.durationTicks <= 0) return Evaluate(slot.ease, 1.0f);
    std::int64_t leg = elapsed / slot.durationTicks;
    std::int64_t within = elapsed % slot.durationTicks;
    float t = static_cast<float>(static_cast<double>(within) / static_cast<double>(slot.durationTicks));
    // With a yoyo of 100 ticks per leg, 130 elapsed ticks give leg 1 and t = 0.3, played backwards
    // as 0.7 before easing.
    bool backwards = slot.loopType == LoopType::Yoyo && leg % 2 == 1;
    return Evaluate(slot.ease, backwards ? 1.0f - t : t);
}

float TweenManager::FinalFraction(const Slot& slot) const {
    // Two yoyo legs end at the start and three at the end. An endless yoyo has no last leg, so
    // completing it by hand lands on the end value.
    bool endsBackwards = slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    return Evaluate(slot.ease, endsBackwards ? 0.0f : 1.0f);
}

void TweenManager::Finish(std::uint32_t index, bool complete) {
    // The pass keeps the callbacks alive while they run, and while the update
    // that may have asked for this runs on.
    auto openPass = _slots.OpenPass();
    Slot& slot = _slots[index];  // a deque slot stays in place while callbacks create tweens
    bool targetAlive = slot.token && slot.token->alive;
    float final = FinalFraction(slot);
    _slots.Release(index);  // ended before the callbacks: they find the tween finished
    if (!complete || !targetAlive) return;
    CallGuarded(
        _log, [] { return "a tween completion"; },
        [&] {
            // Both callbacks share one guarded call: if apply throws, onComplete does not run.
            if (slot.apply) slot.apply(final);
            if (slot.onComplete) slot.onComplete();
        });
}

int TweenManager::CompleteAll(const void* targetKey) {
    auto openPass = _slots.OpenPass();
    // Matches are gathered before any callback runs, so a tween that a completion creates for the
    // same target is not completed by this call.
    std::vector<SlotEntry> matches;
    for (const SlotEntry& entry : _slots.Order()) {
        if (const Slot* slot = _slots.Current(entry); slot && slot->targetKey == targetKey) {
            matches.push_back(entry);
        }
    }
    int count = 0;
    for (const SlotEntry& entry : matches) {
        // An earlier completion may have ended this tween already; it is then not counted.
        if (_slots.Current(entry) == nullptr) continue;
        Slot& slot = _slots[entry.slot];
        // Tested again for each match, because an earlier callback may have destroyed the target.
        if (!slot.token || !slot.token->alive) {
            Finish(entry.slot, false);
            continue;
        }
        Finish(entry.slot, true);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(const void* targetKey) {
    auto openPass = _slots.OpenPass();
    int count = 0;
    for (const auto& entry : _slots.Order()) {
        if (Slot* slot = _slots.Current(entry); slot && slot->targetKey == targetKey) {
            // Ending without completion runs neither callback, so the order can be walked
            // directly, without the copy that CompleteAll makes.
            Finish(entry.slot, false);
            ++count;
        }
    }
    return count;
}

void TweenManager::Advance(std::int64_t deltaTicks) {
    std::int64_t frame = _clock.FrameCount();
    auto openPass = _slots.OpenPass();
    const auto& order = _slots.Order();
    // The count is fixed before any callback runs, so tweens created during the pass are not
    // visited.
    std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied rather than referenced, because a callback that creates tweens may add to the
        // order.
        const auto entry = order[i];
        Slot* slot = _slots.Current(entry);
        if (slot == nullptr) continue;
        if (!slot->token || !slot->token->alive) {
            Finish(entry.slot, false);
            continue;
        }
        if (slot->createdFrame == frame) continue;
        slot->elapsedTicks = Core::SaturatingAdd(slot->elapsedTicks, deltaTicks);
        // Tested before Fraction, which would wrap at the end: 100 elapsed of 100 ticks leaves 0
        // within the leg, so a restarting tween would jump back to its start. Finish applies the
        // final value instead.
        if (slot->elapsedTicks >= slot->endTicks) {
            Finish(entry.slot, true);
            continue;
        }
        float fraction = Fraction(*slot, slot->elapsedTicks);
        if (!CallGuarded(_log, [] { return "a tween"; }, [&] { slot->apply(fraction); })) {
            // A failed apply drops its tween without completion, unless the callback had already
            // ended it.
            if (_slots.Current(entry) != nullptr) Finish(entry.slot, false);
        }
    }
    _slots.Compact();
}

// Drops the tweens of all targets with no final value and no completion.
void TweenManager::Clear() {
    // Each tween is ended before its callbacks are dropped, so that nothing
    // run while they go finds it.
    for (std::uint32_t index = 0; index < _slots.SlotCount(); ++index) {
        if (_slots.IsLive(index)) _slots.Release(index);
    }
    _slots.Compact();
}

}  // namespace Vestrel::Engine
