// Every swizzle accessor of every vector type, from the generator's table:
// the lanes a name must read or write follow from its letters alone.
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

namespace Vestrel::Mathematics {
namespace {

using Testing::HasBits;
using Testing::SameBits;
using Testing::SwizzleTable;

// Maps x, y, z, w to 0, 1, 2, 3. Any other character, a capital included, gives npos, which the
// callers would use as an index, so the names in the table must be in lower case.
std::size_t LaneOfLetter(char letter) { return std::string_view("xyzw").find(letter); }

// Recovers the parameter type of a setter from its member pointer. The primary template has no
// definition, so a setter that does not return void, take one argument and carry the & qualifier
// fails to compile.
template <class Member>
struct WrittenType;
// Base is deduced on its own, so a setter inherited from a base class of the vector matches too.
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
        // Bit i of the pattern is lane i: Bool3 has eight patterns, and pattern 5 is (true, false,
        // true).
        for (unsigned pattern = 0; pattern < (1u << LaneCount<V>); ++pattern) {
            LaneBitArray<V> bits{};
            for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = (pattern >> i) & 1u;
            sources.push_back(FromBits<V>(bits));
        }
    } else {
        // The set picks the row, so it must be 0 or 1 here; Bool vectors ignore it. No value
        // occurs in both rows, so a lane that was written can be told from one that kept its old
        // value. Narrower vectors use the first entries of a row.
        constexpr std::uint32_t s_lanes[2][4] = {{0x80000000u, 0x7FC00001u, 0x3F800000u, 0xFFFFFFF9u},
                                                 {0x00000001u, 0xFF800000u, 0xC0490FDBu, 0x7FFFFFFFu}};
        LaneBitArray<V> bits{};
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = s_lanes[set][i];
        sources.push_back(FromBits<V>(bits));
    }
    return sources;
}

// Calls each getter in the table on each source and compares the result with lanes picked by the
// letters of its name. Returns the number of accessors, not of checks, so the several sources of a
// Bool vector do not raise the count.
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
            // For "zx" on a Float3 the expected lanes are source lanes 2 and 0, that is 0x3F800000
            // and 0x80000000. Comparing bits matters because a NaN is unequal to itself and -0
            // equals 0 as floats.
            for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = sourceBits[LaneOfLetter(name[k])];
            EXPECT_THAT(result, HasBits<Result>(expected)) << TypeName<V>() << '.' << name << "()";
            EXPECT_THAT(source, SameBits(before));
        }
    }
    return static_cast<int>(reads.size());
}

// Calls each setter in the table on set 0 targets with set 1 values, and returns the number of
// setters. For Bool vectors this covers each pairing of target and value patterns.
template <class V, class Writes>
int ExpectWrites(const Writes& writes) {
    for (const auto& [name, write] : writes) {
        using Value = typename WrittenType<std::remove_cv_t<decltype(write)>>::Type;
        EXPECT_EQ(static_cast<std::size_t>(LaneCount<Value>), std::strlen(name));
        for (const V& target : Sources<V>(0)) {
            for (const Value& value : Sources<Value>(1)) {
                // Starts from the target's lanes, so lanes the name leaves out must survive.
                // Writing "zx" on a Float3 puts value lane 0 in z and value lane 1 in x, while y
                // stays 0x7FC00001.
                LaneBitArray<V> expected = LaneBits(target);
                const auto valueBits = LaneBits(value);
                for (std::size_t k = 0; k < valueBits.size(); ++k) expected[LaneOfLetter(name[k])] = valueBits[k];
                // A fresh copy for each value keeps earlier writes out of the check; the setter
                // also needs a non-const lvalue, which target is not.
                V written = target;
                (written.*write)(value);
                EXPECT_THAT(written, HasBits<V>(expected)) << TypeName<V>() << ".Set" << name << '(' << testing::PrintToString(value) << ')';
            }
        }
    }
    return static_cast<int>(writes.size());
}

// Running totals of accessors over the vector types tested, compared with fixed sums at the end so
// that a table with missing entries fails.
struct Counts {
    int reads = 0;
    int writes = 0;
};

template <class V>
void ExpectEverySwizzle(Counts& counts) {
    using Table = SwizzleTable<V>;
    counts.reads += ExpectReads<V>(Table::Reads2) + ExpectReads<V>(Table::Reads3) + ExpectReads<V>(Table::Reads4);
    counts.writes += ExpectWrites<V>(Table::Writes2);
    // A setter cannot name a lane twice, so three-letter setters need three lanes. The constexpr
    // condition also means that a two-lane table need not have this member. Getters may repeat
    // letters and so run at lengths two to four for each type.
    if constexpr (LaneCount<V> >= 3) counts.writes += ExpectWrites<V>(Table::Writes3);
    if constexpr (LaneCount<V> >= 4) counts.writes += ExpectWrites<V>(Table::Writes4);
}

TEST(Swizzles, EveryNameReadsAndWritesTheLanesItsLettersName) {
    Counts counts;
    ExpectEverySwizzle<Float2>(counts);
    ExpectEverySwizzle<Float3>(counts);
    ExpectEverySwizzle<Float4>(counts);
    ExpectEverySwizzle<Int2>(counts);
    ExpectEverySwizzle<Int3>(counts);
    ExpectEverySwizzle<Int4>(counts);
    ExpectEverySwizzle<UInt2>(counts);
    ExpectEverySwizzle<UInt3>(counts);
    ExpectEverySwizzle<UInt4>(counts);
    ExpectEverySwizzle<Bool2>(counts);
    ExpectEverySwizzle<Bool3>(counts);
    ExpectEverySwizzle<Bool4>(counts);
    // Every sequence of two to four letters reads; those with distinct
    // letters, no longer than the lane count, also write.
    EXPECT_EQ(counts.reads, 1924);
    // Both totals are four families times the sum per family: 4 * (28 + 117 + 336) = 1924 getters
    // and 4 * (2 + 12 + 60) = 296 setters.
    EXPECT_EQ(counts.writes, 296);
}

TEST(Swizzles, Examples) {
    EXPECT_THAT(Int3(1, 2, 3).zzzz(), SameBits(Int4(3, 3, 3, 3)));
    const SoftFloat a = Testing::Raw(0x80000000u), b = Testing::Raw(0x7FC00001u);
    EXPECT_THAT(Float2(a, b).yxyx(), SameBits(Float4(b, a, b, a)));
    EXPECT_THAT(Float2(a, b).yx(), HasBits<Float2>({0x7FC00001u, 0x80000000u}));
    Float4 f(Testing::F(9), Testing::F(9), Testing::F(9), Testing::F(9));
    // The first lane of the value goes to w, the first letter, so 1, 2, 3, 4 end up reversed when
    // read as x, y, z, w.
    f.SetWzyx(Float4(Testing::F(1), Testing::F(2), Testing::F(3), Testing::F(4)));
    EXPECT_THAT(f, SameBits(Float4(Testing::F(4), Testing::F(3), Testing::F(2), Testing::F(1))));
    EXPECT_THAT(f.xyzw(), SameBits(f));
    EXPECT_THAT(Bool2(true, false).yx(), SameBits(Bool2(false, true)));
    Bool2 flags(false, true);
    flags.SetYx(Bool2(true, false));
    EXPECT_EQ(flags.Y, 1);
    EXPECT_EQ(flags.X, 0);
    UInt4 u(1, 2, 3, 4);
    u.SetXw(UInt2(10, 40));
    EXPECT_THAT(u, SameBits(UInt4(10, 2, 3, 40)));
    Float3 g(Testing::F(1), Testing::F(2), Testing::F(3));
    // 7 goes to z and 8 to x, and y keeps its 2.
    g.SetZx(Float2(Testing::F(7), Testing::F(8)));
    EXPECT_THAT(g, SameBits(Float3(Testing::F(8), Testing::F(2), Testing::F(7))));
}

}  // namespace
}  // namespace Vestrel::Mathematics
