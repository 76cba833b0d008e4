// Random lane sets for checking the four-lane +, - and * against the scalar
// operators: every lane's operands drawn from a table of kinds, special and
// normal mixed in one vector, the second operand often tied to the first (its
// negation, a close or boundary exponent, half its last place) so that exact
// cancellations, carries into the exponent and overflow and underflow of the
// result come up as often as ordinary sums and products. Shared by the test
// and the long check.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "mathematics/vectors/four_lane_kernels.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics::FourLaneTesting {

using RawLanes = FourLaneKernels::LaneBits;
using Testing::RandomBits;

constexpr std::uint32_t Sign = 0x80000000u;
constexpr std::uint32_t FractionMask = 0x007FFFFFu;

inline std::uint32_t WithExponent(std::uint32_t signAndFraction, std::uint32_t field) {
    return (signAndFraction & (Sign | FractionMask)) | (field << 23);
}
inline std::uint32_t FieldOf(std::uint32_t raw) { return (raw >> 23) & 0xFFu; }
inline std::uint32_t Clamped(std::int64_t field, std::uint32_t low, std::uint32_t high) {
    return static_cast<std::uint32_t>(field < low ? low : field > high ? high : field);
}

// One operand drawn alone: each kind a named class of patterns.
using Draw = std::uint32_t (*)(RandomBits&);
constexpr std::array<Draw, 14> s_operandKinds = {
    // Normal numbers anywhere, and in a narrow band where gaps are small.
    [](RandomBits& r) { return WithExponent(r.Next32(), r.Between(1, 254)); },
    [](RandomBits& r) { return WithExponent(r.Next32(), r.Between(120, 134)); },
    [](RandomBits& r) { return WithExponent(r.Next32(), r.Between(1, 254)); },
    [](RandomBits& r) { return r.Next32() & Sign; },  // +0, -0
    [](RandomBits& r) { return (r.Next32() & Sign) | r.Between(1, FractionMask); },  // subnormals
    [](RandomBits& r) { return (r.Next32() & Sign) | 0x7F800000u; },  // infinities
    [](RandomBits& r) { return (r.Next32() & (Sign | FractionMask)) | 0x7FC00000u; },  // quiet NaNs
    [](RandomBits& r) { return (r.Next32() & Sign) | 0x7F800000u | r.Between(1, 0x003FFFFFu); },  // signalling NaNs
    [](RandomBits& r) { return (r.Next32() & Sign) | 0x7F7FFFFFu; },  // largest normals
    [](RandomBits& r) { return (r.Next32() & Sign) | 0x00800000u; },  // smallest normals
    [](RandomBits& r) { return WithExponent(r.Next32(), r.Between(248, 254)); },  // near overflow
    [](RandomBits& r) { return WithExponent(r.Next32(), r.Between(1, 8)); },  // near underflow
    [](RandomBits& r) { return WithExponent(r.Next32() | FractionMask, r.Between(1, 254)); },  // all-ones fraction
    [](RandomBits& r) { return WithExponent(r.Next32() & ~FractionMask, r.Between(1, 254)); },  // zero fraction
};

inline std::uint32_t DrawOperand(RandomBits& random) {
    return s_operandKinds[random.Between(0, static_cast<std::uint32_t>(s_operandKinds.size() - 1))](random);
}

// The second operand, drawn alone or tied to the first.
using Relate = std::uint32_t (*)(std::uint32_t, RandomBits&);
constexpr std::array<Relate, 10> s_secondOperandKinds = {
    [](std::uint32_t, RandomBits& r) { return DrawOperand(r); },
    [](std::uint32_t, RandomBits& r) { return DrawOperand(r); },
    [](std::uint32_t a, RandomBits&) { return a ^ Sign; },  // exact cancellation in a + b
    [](std::uint32_t a, RandomBits&) { return a; },         // a + a carries, a - a cancels
    // A close exponent: near cancellation, carries into the exponent.
    [](std::uint32_t a, RandomBits& r) {
        return WithExponent(r.Next32(), Clamped(std::int64_t{FieldOf(a)} + r.Between(0, 6) - 3, 0, 255));
    },
    // The same value but for its last bits, of either sign.
    [](std::uint32_t a, RandomBits& r) { return (a ^ (r.Next32() & Sign)) + r.Between(0, 4) - 2; },
    // Exponent gaps around where the smaller operand stops counting.
    [](std::uint32_t a, RandomBits& r) {
        return WithExponent(r.Next32(), Clamped(std::int64_t{FieldOf(a)} - r.Between(22, 28), 0, 255));
    },
    // Half of a's last place, and that plus a quarter, of either sign: the
    // dropped bits are exactly a half (a tie) or just over it.
    [](std::uint32_t a, RandomBits& r) {
        const std::uint32_t fraction = (r.Next32() & 1u) != 0 ? 0x00400000u : 0u;
        return ((r.Next32() & Sign) | fraction) + (Clamped(std::int64_t{FieldOf(a)} - 24, 0, 255) << 23);
    },
    // Products near the top and the bottom of the normal range.
    [](std::uint32_t a, RandomBits& r) {
        return WithExponent(r.Next32(), Clamped(381 - std::int64_t{FieldOf(a)} + r.Between(0, 4) - 2, 0, 255));
    },
    [](std::uint32_t a, RandomBits& r) {
        return WithExponent(r.Next32(), Clamped(127 - std::int64_t{FieldOf(a)} + r.Between(0, 50) - 25, 0, 255));
    },
};

struct LaneSet {
    RawLanes a, b;
};

inline LaneSet DrawLaneSet(RandomBits& random) {
    LaneSet set{};
    for (std::size_t lane = 0; lane < 4; ++lane) {
        set.a[lane] = DrawOperand(random);
        set.b[lane] = s_secondOperandKinds[random.Between(0, static_cast<std::uint32_t>(s_secondOperandKinds.size() - 1))](set.a[lane], random);
        // Either order: the tie goes to the first operand as often as the second.
        if ((random.Next32() & 1u) != 0) std::swap(set.a[lane], set.b[lane]);
    }
    return set;
}

// Each lane kernel with its scalar reference.
struct LaneOperator {
    const char* name;
    RawLanes (*lanes)(const RawLanes&, const RawLanes&);
    std::uint32_t (*scalar)(std::uint32_t, std::uint32_t);
};
constexpr std::array<LaneOperator, 3> s_operators = {{
    {"+", [](const RawLanes& a, const RawLanes& b) { return FourLaneKernels::Add(a, b); },
     [](std::uint32_t a, std::uint32_t b) { return (Testing::Raw(a) + Testing::Raw(b)).RawValue(); }},
    {"-", [](const RawLanes& a, const RawLanes& b) { return FourLaneKernels::Subtract(a, b); },
     [](std::uint32_t a, std::uint32_t b) { return (Testing::Raw(a) - Testing::Raw(b)).RawValue(); }},
    {"*", [](const RawLanes& a, const RawLanes& b) { return FourLaneKernels::Multiply(a, b); },
     [](std::uint32_t a, std::uint32_t b) { return (Testing::Raw(a) * Testing::Raw(b)).RawValue(); }},
}};

inline std::string Hex(std::uint32_t value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The mismatches of every lane of every operator on one lane set, each
// passed to report(a, operator name, b, lane, lane result, scalar result).
template <class Report>
int CheckLaneSet(const LaneSet& set, Report report) {
    int mismatches = 0;
    for (const LaneOperator& op : s_operators) {
        const RawLanes got = op.lanes(set.a, set.b);
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const std::uint32_t want = op.scalar(set.a[lane], set.b[lane]);
            if (got[lane] == want) continue;
            ++mismatches;
            report(set.a[lane], op.name, set.b[lane], lane, got[lane], want);
        }
    }
    return mismatches;
}

}  // namespace Vestrel::Mathematics::FourLaneTesting
