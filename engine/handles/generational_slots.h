// A pool of reusable slots addressed by index and generation, behind the
// handles of the routine scheduler and the tween manager: a handle to an
// occupant that has ended reads stale instead of reaching whatever lives in
// its slot next, and passes walk the occupants in the order they arrived.
//
// A released slot is reused only after Compact, so a pass over Order() that
// releases occupants (or acquires new ones) sees each slot once: stale entries
// are skipped by generation and dropped at Compact.
//
// A pass that runs code held by the occupants (a routine's frame, a tween's
// callbacks) opens with OpenPass. Until the last open pass ends, a released
// occupant keeps its value, since its code may be the code running, and
// Compact waits; so an occupant may end itself, or clear the pool, from inside
// its own call. Outside a pass, Release drops the value at once.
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
        if (_openPasses > 0) {
            _heldValues.push_back(slot);
        } else {
            _cells[slot].value = T{};
        }
    }

    // Ends the pass it was opened for when it goes out of scope.
    class [[nodiscard]] Pass {
    public:
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass() { _slots.ClosePass(); }

    private:
        friend class GenerationalSlots;
        explicit Pass(GenerationalSlots& slots) : _slots(slots) { ++_slots._openPasses; }
        GenerationalSlots& _slots;
    };
    Pass OpenPass() { return Pass(*this); }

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

    // Drops the stale entries of the order and frees the released slots; inside
    // a pass, once the last open pass ends.
    void Compact() {
        if (_openPasses > 0) {
            _compactWhenClosed = true;
            return;
        }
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
    void ClosePass() {
        if (--_openPasses > 0) return;
        // Taken out first: dropping a value may run code that releases more.
        while (!_heldValues.empty()) {
            std::vector<std::uint32_t> held = std::move(_heldValues);
            _heldValues.clear();
            for (std::uint32_t slot : held) {
                if (_cells[slot].generation == 0) _cells[slot].value = T{};
            }
        }
        if (_compactWhenClosed) {
            _compactWhenClosed = false;
            Compact();
        }
    }

    struct Cell {
        std::uint32_t generation = 0;
        T value{};
    };

    Storage<Cell> _cells;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _pendingFree;
    std::vector<Entry> _order;
    std::vector<std::uint32_t> _heldValues;  // released during a pass, values kept until it ends
    std::size_t _liveCount = 0;
    int _openPasses = 0;
    bool _compactWhenClosed = false;
    std::uint32_t _nextGeneration = 1;
};

}  // namespace Vestrel::Engine
