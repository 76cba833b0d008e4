// Marks over the positions of a list kept in creation order, so that a walk
// over the list visits the marked positions only and passes over unmarked
// runs 64 positions at a time. The world marks its active objects and live
// components with it: a level's deactivated pieces stay in the lists but cost
// the frame's passes next to nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vestrel::Engine {

class PositionMarks {
public:
    // Positions added by a resize start unmarked; those cut off are forgotten.
    void Resize(std::size_t count) {
        _words.resize((count + WordBits - 1) / WordBits, 0);
        if (count % WordBits != 0) _words.back() &= (std::uint64_t{1} << (count % WordBits)) - 1;
    }

    void Set(std::size_t position, bool marked) {
        std::uint64_t& word = _words[position / WordBits];
        const std::uint64_t bit = std::uint64_t{1} << (position % WordBits);
        word = marked ? (word | bit) : (word & ~bit);
    }

    // The first marked position in [from, limit), or `limit` when there is none.
    std::size_t Next(std::size_t from, std::size_t limit) const {
        std::size_t wordIndex = from / WordBits;
        if (from >= limit || wordIndex >= _words.size()) return limit;
        std::uint64_t word = _words[wordIndex] & (~std::uint64_t{0} << (from % WordBits));
        while (word == 0) {
            if (++wordIndex >= _words.size() || wordIndex * WordBits >= limit) return limit;
            word = _words[wordIndex];
        }
        const std::size_t found = wordIndex * WordBits + static_cast<std::size_t>(std::countr_zero(word));
        return found < limit ? found : limit;
    }

    // The first marked position below `limit` for which test(position) holds,
    // or `limit`. The marks may change while it runs: each step reads them afresh.
    template <class Test>
    std::size_t FirstWhere(std::size_t limit, Test test) const {
        std::size_t i = Next(0, limit);
        while (i < limit && !test(i)) i = Next(i + 1, limit);
        return i;
    }
    // Calls visit(position) for each marked position below `limit`, in order.
    template <class Visit>
    void ForEach(std::size_t limit, Visit visit) const {
        FirstWhere(limit, [&](std::size_t i) {
            visit(i);
            return false;
        });
    }

private:
    static constexpr std::size_t WordBits = 64;
    std::vector<std::uint64_t> _words;
};

}  // namespace Vestrel::Engine
