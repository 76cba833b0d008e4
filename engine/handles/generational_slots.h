// A pool of reusable slots addressed by index and generation, behind the
// handles of the routine scheduler and the tween manager: a handle to an
// occupant that has ended reads stale instead of reaching whatever lives in
// its slot next, and passes walk the occupants in the order they arrived.
//
// A released slot is reused only after Compact, so a pass over Order() that
// releases occupants (or acquires new ones) sees each slot once: stale entries
// are skipped by generation and dropped at Compact.
//
// Storage is std::vector (the fastest to index; slots move when the pool
// grows, so hold an index, not a reference, across anything that may acquire)
// or std::deque (slots stay in place while the pool grows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vestrel::Engine {

// One occupant as a handle names it; generation 0 names nothing.
struct SlotEntry {
    std::uint32_t slot;
    std::uint32_t generation;
};

template <class T, template <class...> class Storage = std::vector>
class GenerationalSlots {
public:
    using Entry = SlotEntry;

    // Places a fresh T{} in a free slot (or a new one) under a new generation
    // and appends it to the arrival order.
    Entry Acquire() {
        std::uint32_t index;
        if (!_freeSlots.empty()) {
            index = _freeSlots.back();
            _freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_cells.size());
            _cells.emplace_back();
        }
        Cell& cell = _cells[index];
        cell.value = T{};
        cell.generation = _nextGeneration++;
        if (_nextGeneration == 0) _nextGeneration = 1;
        ++_liveCount;
        const Entry entry{index, cell.generation};
        _order.push_back(entry);
        return entry;
    }

    // Ends the occupant of a live slot: its handles read stale from here on.
    void Release(std::uint32_t slot) {
        _cells[slot].generation = 0;
        --_liveCount;
        _pendingFree.push_back(slot);
    }

    // The occupant the handle names, or nullptr once it has ended.
    T* Find(std::uint32_t slot, std::uint32_t generation) {
        if (generation == 0 || slot >= _cells.size()) return nullptr;
        Cell& cell = _cells[slot];
        return cell.generation == generation ? &cell.value : nullptr;
    }
    // The occupant an entry of Order() names, or nullptr once it has ended
    // (Find without the checks an entry of the order never needs).
    T* Current(Entry entry) {
        Cell& cell = _cells[entry.slot];
        return cell.generation == entry.generation ? &cell.value : nullptr;
    }

    bool IsLive(std::uint32_t slot) const { return _cells[slot].generation != 0; }

    // Drops the stale entries of the order and frees the released slots.
    void Compact() {
        if (_pendingFree.empty()) return;
        std::erase_if(_order, [this](const Entry& entry) { return _cells[entry.slot].generation != entry.generation; });
        _freeSlots.insert(_freeSlots.end(), _pendingFree.begin(), _pendingFree.end());
        _pendingFree.clear();
    }

    // Every slot ever made, live or not, by index.
    T& operator[](std::uint32_t slot) { return _cells[slot].value; }
    std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(_cells.size()); }
    // Occupants acquired and not yet released.
    std::size_t LiveCount() const { return _liveCount; }
    // Arrival order; it may hold stale entries until Compact. It grows when
    // occupants are acquired, so a pass that may acquire indexes it.
    const std::vector<Entry>& Order() const { return _order; }

private:
    struct Cell {
        std::uint32_t generation = 0;
        T value{};
    };

    Storage<Cell> _cells;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _pendingFree;
    std::vector<Entry> _order;
    std::size_t _liveCount = 0;
    std::uint32_t _nextGeneration = 1;
};

}  // namespace Vestrel::Engine
