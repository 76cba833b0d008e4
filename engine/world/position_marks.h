// Marks over the positions of a list kept in creation order, so that a walk
// over the list visits the marked positions only. The marks are bits, 64 to a
// word, and a second level of bits says which words hold any mark: a walk
// passes over 64 unmarked positions with one word and over 4,096 with one
// summary bit test, so it costs by the marked positions rather than by the
// length of the list. The world marks its active objects and live components
// with it: a level's deactivated pieces stay in the lists but cost the frame's
// passes next to nothing.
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
        const std::size_t words = (count + WordBits - 1) / WordBits;
        _words.resize(words, 0);
        _occupied.resize((words + WordBits - 1) / WordBits, 0);
        if (count % WordBits != 0) _words.back() &= LowBits(count % WordBits);
        if (words % WordBits != 0) _occupied.back() &= LowBits(words % WordBits);
        if (words != 0) NoteWord(words - 1);
    }

    void Set(std::size_t position, bool marked) {
        const std::size_t wordIndex = position / WordBits;
        std::uint64_t& word = _words[wordIndex];
        const std::uint64_t bit = std::uint64_t{1} << (position % WordBits);
        word = marked ? (word | bit) : (word & ~bit);
        NoteWord(wordIndex);
    }

    bool Marked(std::size_t position) const { return ((_words[position / WordBits] >> (position % WordBits)) & 1u) != 0; }

    // The first marked position in [from, limit), or `limit` when there is none.
    std::size_t Next(std::size_t from, std::size_t limit) const {
        std::size_t wordIndex = from / WordBits;
        if (from >= limit || wordIndex >= _words.size()) return limit;
        std::uint64_t word = _words[wordIndex] & (~std::uint64_t{0} << (from % WordBits));
        if (word == 0) {
            wordIndex = NextOccupiedWord(wordIndex + 1, limit);
            if (wordIndex >= _words.size() || wordIndex * WordBits >= limit) return limit;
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

    static constexpr std::uint64_t LowBits(std::size_t count) { return (std::uint64_t{1} << count) - 1; }

    // Keeps the summary bit of word `wordIndex` in step with the word.
    void NoteWord(std::size_t wordIndex) {
        std::uint64_t& summary = _occupied[wordIndex / WordBits];
        const std::uint64_t bit = std::uint64_t{1} << (wordIndex % WordBits);
        summary = _words[wordIndex] != 0 ? (summary | bit) : (summary & ~bit);
    }

    // The first word at or after `wordIndex` that holds a mark; any word past
    // the last one, or one whose positions all lie at or past `limit`, when
    // there is none before.
    std::size_t NextOccupiedWord(std::size_t wordIndex, std::size_t limit) const {
        constexpr std::size_t SummaryBits = WordBits * WordBits;  // positions per summary word
        std::size_t summaryIndex = wordIndex / WordBits;
        if (summaryIndex >= _occupied.size()) return _words.size();
        std::uint64_t summary = _occupied[summaryIndex] & (~std::uint64_t{0} << (wordIndex % WordBits));
        while (summary == 0) {
            if (++summaryIndex >= _occupied.size() || summaryIndex * SummaryBits >= limit) return _words.size();
            summary = _occupied[summaryIndex];
        }
        return summaryIndex * WordBits + static_cast<std::size_t>(std::countr_zero(summary));
    }

    std::vector<std::uint64_t> _words;
    std::vector<std::uint64_t> _occupied;  // bit w: _words[w] holds a mark
};

}  // namespace Vestrel::Engine
