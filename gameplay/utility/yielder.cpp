/*
 * Hands out shared wait objects by const reference, so that routines need not build one for every
 * wait; timed waits are looked up in TimeInterval and added when absent.
 */
#include "gameplay/utility/yielder.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Vestrel::Game::Yielder {

namespace {

// Keyed by the bit pattern, so that every value (NaN included) has one entry.
std::unordered_map<std::uint32_t, std::unique_ptr<Engine::WaitForSeconds>>& TimeInterval() {
    static std::unordered_map<std::uint32_t, std::unique_ptr<Engine::WaitForSeconds>> intervals = [] {
        std::unordered_map<std::uint32_t, std::unique_ptr<Engine::WaitForSeconds>> map;
        map.reserve(100);
        return map;
    }();
    return intervals;
}

}  // namespace

const Engine::WaitForEndOfFrame& EndOfFrame() {
    static const Engine::WaitForEndOfFrame wait;
    return wait;
}

const Engine::WaitForFixedUpdate& FixedUpdate() {
    static const Engine::WaitForFixedUpdate wait;
    return wait;
}

const Engine::WaitForSeconds& WaitForSeconds(float seconds) {
    auto& intervals = TimeInterval();
    // A new key starts with a null pointer, filled on the next line. 0.0f and -0.0f differ in
    // bits, so each gets its own entry.
    auto [entry, added] = intervals.try_emplace(std::bit_cast<std::uint32_t>(seconds));
    if (added) entry->second = std::make_unique<Engine::WaitForSeconds>(seconds);
    // The reference is to the heap object, not the map slot, so it stays valid when later inserts
    // rehash the map.
    return *entry->second;
}

}  // namespace Vestrel::Game::Yielder
