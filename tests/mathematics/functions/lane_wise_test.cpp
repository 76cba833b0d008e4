// Every vector overload of a lane-wise Math function equals the scalar
// function on each lane, for every width and every awkward value.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "mathematics/functions/bit_operations.h"
#include "mathematics/functions/classification.h"
#include "mathematics/functions/interpolation.h"
#include "mathematics/functions/selection.h"
#include "tests/mathematics/functions/lane_wise.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::AwkwardValues;
using Vestrel::Mathematics::Testing::ExpectLaneWise;
using S = SoftFloat;
using I = std::int32_t;
using U = std::uint32_t;

// The template arguments name the lane type of each lambda parameter in order. The scalar overload
// is the reference, so a check here says that the two overloads agree, not what the value should
// be. Raw bits are compared, so Min and Max must also pick the same zero and the same NaN as the
// scalar.
TEST(MathLaneWise, SelectionOverFloats) {
    ExpectLaneWise<S, S>("Min", [](auto x, auto y) { return Math::Min(x, y); });
    ExpectLaneWise<S, S>("Max", [](auto x, auto y) { return Math::Max(x, y); });
    // The bounds come straight from the table and need not be in order or be numbers: in row 0,
    // lane 0 the lower bound is 0x4B800001 and the upper is a NaN.
    ExpectLaneWise<S, S, S>("Clamp", [](auto x, auto a, auto b) { return Math::Clamp(x, a, b); });
    ExpectLaneWise<S>("Saturate", [](auto x) { return Math::Saturate(x); });
    ExpectLaneWise<S>("Abs", [](auto x) { return Math::Abs(x); });
    ExpectLaneWise<S, S, bool>("Select", [](auto a, auto b, auto c) { return Math::Select(a, b, c); });
    ExpectLaneWise<S, S>("Step", [](auto y, auto x) { return Math::Step(y, x); });
}

// Signed and unsigned lanes need separate runs because the order differs: the bits 0xFFFFFFFF are
// -1 for int but the largest uint, so Min against 1 picks a different operand.
TEST(MathLaneWise, SelectionOverIntegers) {
    ExpectLaneWise<I, I>("Min int", [](auto x, auto y) { return Math::Min(x, y); });
    ExpectLaneWise<U, U>("Min uint", [](auto x, auto y) { return Math::Min(x, y); });
    ExpectLaneWise<I, I>("Max int", [](auto x, auto y) { return Math::Max(x, y); });
    ExpectLaneWise<U, U>("Max uint", [](auto x, auto y) { return Math::Max(x, y); });
    // Row 0, lane 0 clamps 0 between 65536 and 33, so both overloads must treat a lower bound
    // above the upper one alike.
    ExpectLaneWise<I, I, I>("Clamp int", [](auto x, auto a, auto b) { return Math::Clamp(x, a, b); });
    ExpectLaneWise<U, U, U>("Clamp uint", [](auto x, auto a, auto b) { return Math::Clamp(x, a, b); });
    // The table includes INT32_MIN, whose magnitude doesn't fit in an int, so the vector must
    // match the scalar there too.
    ExpectLaneWise<I>("Abs int", [](auto x) { return Math::Abs(x); });
    ExpectLaneWise<I, I, bool>("Select int", [](auto a, auto b, auto c) { return Math::Select(a, b, c); });
    ExpectLaneWise<U, U, bool>("Select uint", [](auto a, auto b, auto c) { return Math::Select(a, b, c); });
}

TEST(MathLaneWise, Interpolation) {
    ExpectLaneWise<S, S, S>("Lerp", [](auto x, auto y, auto s) { return Math::Lerp(x, y, s); });
    // One s is shared by all lanes, so it is captured and not drawn by the lane walk. The loop
    // puts each awkward value, NaNs and infinities included, through that overload.
    for (SoftFloat s : AwkwardValues<SoftFloat>()) {
        ExpectLaneWise<S, S>("Lerp with scalar s", [s](auto x, auto y) { return Math::Lerp(x, y, s); });
    }
    ExpectLaneWise<S, S, S>("Unlerp", [](auto a, auto b, auto x) { return Math::Unlerp(a, b, x); });
    // The arguments sit 11 places apart in a table of 31, at offsets 0, 11, 22, 2 and 13, so the
    // five inputs of a lane come from five different entries.
    ExpectLaneWise<S, S, S, S, S>("Remap",
                                  [](auto a, auto b, auto c, auto d, auto x) { return Math::Remap(a, b, c, d, x); });
    ExpectLaneWise<S, S, S>("Smoothstep", [](auto a, auto b, auto x) { return Math::Smoothstep(a, b, x); });
    ExpectLaneWise<S>("Radians", [](auto x) { return Math::Radians(x); });
    ExpectLaneWise<S>("Degrees", [](auto x) { return Math::Degrees(x); });
    // Products overflow here and must wrap alike: row 15, lane 0 is INT32_MIN * 2 + INT32_MAX,
    // where the product wraps to 0 and leaves INT32_MAX.
    ExpectLaneWise<I, I, I>("Mad int", [](auto a, auto b, auto c) { return Math::Mad(a, b, c); });
    ExpectLaneWise<U, U, U>("Mad uint", [](auto a, auto b, auto c) { return Math::Mad(a, b, c); });
}

// There is no SoftFloat scalar Mad: each float lane is (a * b) + c.
TEST(MathLaneWise, MadOverFloatsIsProductThenSum) {
    // The lambda is instantiated for scalars as well as vectors, so the choice has to be made by
    // if constexpr: with a plain if, the Mad call would also have to compile for SoftFloat.
    ExpectLaneWise<S, S, S>("Mad float vector", [](auto a, auto b, auto c) {
        if constexpr (std::is_same_v<decltype(a), SoftFloat>) return (a * b) + c;
        else return Math::Mad(a, b, c);
    });
}

TEST(MathLaneWise, ReinterpretationAndClassification) {
    ExpectLaneWise<S>("AsInt float", [](auto x) { return Math::AsInt(x); });
    ExpectLaneWise<S>("AsUInt float", [](auto x) { return Math::AsUInt(x); });
    ExpectLaneWise<U>("AsInt uint", [](auto x) { return Math::AsInt(x); });
    ExpectLaneWise<I>("AsUInt int", [](auto x) { return Math::AsUInt(x); });
    // Results are compared as raw bits, so an input of -1 must arrive as the NaN 0xFFFFFFFF with
    // its payload whole. Compared as floats, a NaN would not even equal itself.
    ExpectLaneWise<I>("AsFloat int", [](auto x) { return Math::AsFloat(x); });
    ExpectLaneWise<U>("AsFloat uint", [](auto x) { return Math::AsFloat(x); });
    ExpectLaneWise<S>("IsFinite", [](auto x) { return Math::IsFinite(x); });
    ExpectLaneWise<S>("IsInf", [](auto x) { return Math::IsInf(x); });
    ExpectLaneWise<S>("IsNaN", [](auto x) { return Math::IsNaN(x); });
    // INT32_MIN and 0x80000000u share one bit pattern with a single set bit, but only the unsigned
    // value is a power of two, so each type gets its own run.
    ExpectLaneWise<I>("IsPow2 int", [](auto x) { return Math::IsPow2(x); });
    ExpectLaneWise<U>("IsPow2 uint", [](auto x) { return Math::IsPow2(x); });
}

template <class L>
void ExpectBitOperationsLaneWise() {
    ExpectLaneWise<L>("CountBits", [](auto x) { return Math::CountBits(x); });
    ExpectLaneWise<L>("LeadingZeroesCount", [](auto x) { return Math::LeadingZeroesCount(x); });
    ExpectLaneWise<L>("TrailingZeroesCount", [](auto x) { return Math::TrailingZeroesCount(x); });
    ExpectLaneWise<L>("ReverseBits", [](auto x) { return Math::ReverseBits(x); });
    ExpectLaneWise<L>("CeilPow2", [](auto x) { return Math::CeilPow2(x); });
    ExpectLaneWise<L>("CeilLog2", [](auto x) { return Math::CeilLog2(x); });
    ExpectLaneWise<L>("FloorLog2", [](auto x) { return Math::FloorLog2(x); });
    // The counts cover no turn, a full turn, more than a full turn and negative turns. INT32_MIN
    // is there because it can't be negated in 32 bits, and 0 because a rotation made of two shifts
    // would shift by 32, which C++ leaves undefined.
    for (std::int32_t n : {0, 1, 13, 31, 32, 33, -1, -32, INT32_MIN}) {
        ExpectLaneWise<L>("RotateBitsLeft", [n](auto x) { return Math::RotateBitsLeft(x, n); });
        ExpectLaneWise<L>("RotateBitsRight", [n](auto x) { return Math::RotateBitsRight(x, n); });
    }
}

TEST(MathLaneWise, BitOperations) {
    ExpectBitOperationsLaneWise<I>();
    ExpectBitOperationsLaneWise<U>();
}

}  // namespace
