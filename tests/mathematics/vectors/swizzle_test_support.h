// Checks every swizzle accessor of a vector type from the generator's table:
// the lanes a name must read or write follow from its letters alone. One test
// file per family uses it, so the four compile side by side: the table takes
// the address of every accessor, which makes the compiler emit each of them.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/swizzle_table.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics::Testing {

inline std::size_t LaneOfLetter(char letter) { return std::string_view("xyzw").find(letter); }

template <class Member>
struct WrittenType;
template <class Base, class Value>
struct WrittenType<void (Base::*)(Value) &> {
    using Type = Value;
};

// Vectors of type V whose lanes differ from lane to lane and from the lanes
// of every other set; a float set holds -0 and a NaN payload, which a swizzle
// must keep bit for bit. Bool lanes have two values only, so for Bool vectors
// every pattern of them is a source.
template <class V>
std::vector<V> Sources(std::uint32_t set) {
    std::vector<V> sources;
    if constexpr (BoolVector<V>) {
        for (unsigned pattern = 0; pattern < (1u << LaneCount<V>); ++pattern) {
            LaneBitArray<V> bits{};
            for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = (pattern >> i) & 1u;
            sources.push_back(FromBits<V>(bits));
        }
    } else {
        constexpr std::uint32_t s_lanes[2][4] = {{0x80000000u, 0x7FC00001u, 0x3F800000u, 0xFFFFFFF9u},
                                                 {0x00000001u, 0xFF800000u, 0xC0490FDBu, 0x7FFFFFFFu}};
        LaneBitArray<V> bits{};
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = s_lanes[set][i];
        sources.push_back(FromBits<V>(bits));
    }
    return sources;
}

template <class V, class Reads>
int ExpectReads(const Reads& reads) {
    for (const V& source : Sources<V>(0)) {
        const auto sourceBits = LaneBits(source);
        for (const auto& [name, read] : reads) {
            const V before = source;
            const auto result = (source.*read)();
            using Result = std::remove_cvref_t<decltype(result)>;
            EXPECT_EQ(static_cast<std::size_t>(LaneCount<Result>), std::strlen(name));
            LaneBitArray<Result> expected{};
            for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = sourceBits[LaneOfLetter(name[k])];
            EXPECT_THAT(result, HasBits<Result>(expected)) << TypeName<V>() << '.' << name << "()";
            EXPECT_THAT(source, SameBits(before));
        }
    }
    return static_cast<int>(reads.size());
}

template <class V, class Writes>
int ExpectWrites(const Writes& writes) {
    for (const auto& [name, write] : writes) {
        using Value = typename WrittenType<std::remove_cv_t<decltype(write)>>::Type;
        EXPECT_EQ(static_cast<std::size_t>(LaneCount<Value>), std::strlen(name));
        for (const V& target : Sources<V>(0)) {
            for (const Value& value : Sources<Value>(1)) {
                LaneBitArray<V> expected = LaneBits(target);
                const auto valueBits = LaneBits(value);
                for (std::size_t k = 0; k < valueBits.size(); ++k) expected[LaneOfLetter(name[k])] = valueBits[k];
                V written = target;
                (written.*write)(value);
                EXPECT_THAT(written, HasBits<V>(expected)) << TypeName<V>() << ".Set" << name << '(' << testing::PrintToString(value) << ')';
            }
        }
    }
    return static_cast<int>(writes.size());
}

struct SwizzleCounts {
    int reads = 0;
    int writes = 0;
};

template <class V>
void ExpectEverySwizzle(SwizzleCounts& counts) {
    using Table = SwizzleTable<V>;
    counts.reads += ExpectReads<V>(Table::Reads2) + ExpectReads<V>(Table::Reads3) + ExpectReads<V>(Table::Reads4);
    counts.writes += ExpectWrites<V>(Table::Writes2);
    if constexpr (LaneCount<V> >= 3) counts.writes += ExpectWrites<V>(Table::Writes3);
    if constexpr (LaneCount<V> >= 4) counts.writes += ExpectWrites<V>(Table::Writes4);
}

}  // namespace Vestrel::Mathematics::Testing
