// Nanoseconds per call of Math's Dot, Length, Normalize and Lerp over Float3
// and Float4, each beside the same SoftFloat operations written out by hand
// on the lanes (the cost the vector function must not exceed by over 10%).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/functions/geometry.h"
#include "mathematics/functions/interpolation.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/vectors/vectors.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;
using Vestrel::Mathematics::Float3;
using Vestrel::Mathematics::Float4;
using Vestrel::Mathematics::SoftFloat;
using namespace Vestrel::Bench;

// Compares each vector function with its hand-written counterpart on identical inputs.
// SharedInputs builds one set of operands per vector type, Throughput applies an operation to
// every index and reports time per call, and the small benchmark templates supply only the
// operation. Each library benchmark is registered right before its counterpart, so the two figures
// to compare come out next to each other.
constexpr std::size_t Count = 1024;

// Normal numbers of both signs across 2^-8..2^8: no overflow, underflow or
// special value on any path.
std::vector<SoftFloat> MakeLanes(std::uint64_t seed, std::size_t count) {
    std::vector<SoftFloat> lanes;
    // The exponent fields 119 and 135, less the bias of 127, give the powers -8 and 8.
    for (const std::uint32_t raw : NormalPatterns(seed, count, 119, 135, true)) lanes.push_back(SoftFloat::FromRaw(raw));
    return lanes;
}

template <class V>
std::vector<V> MakeVectors(std::uint64_t seed) {
    // Four lanes are drawn per vector even for Float3, which skips the fourth: vector 1 takes
    // lanes 4, 5 and 6 and leaves 7. For one seed, both types therefore share the same x, y and z.
    const std::vector<SoftFloat> lanes = MakeLanes(seed, Count * 4);
    std::vector<V> vectors(Count);
    for (std::size_t i = 0; i < Count; ++i) {
        if constexpr (std::is_same_v<V, Float4>) {
            vectors[i] = Float4(lanes[4 * i], lanes[4 * i + 1], lanes[4 * i + 2], lanes[4 * i + 3]);
        } else {
            vectors[i] = Float3(lanes[4 * i], lanes[4 * i + 1], lanes[4 * i + 2]);
        }
    }
    return vectors;
}

template <class V>
struct Inputs {
    // Different seeds keep a and b from being the same array, which would turn Lerp's differences
    // into zeros.
    std::vector<V> a = MakeVectors<V>(1);
    std::vector<V> b = MakeVectors<V>(2);
    // Interpolation fractions in [0, 1).
    std::vector<SoftFloat> s = [] {
        std::vector<SoftFloat> fractions = MakeLanes(3, Count);
        for (SoftFloat& f : fractions) {
            // Keeps the 23 fraction bits and replaces sign and exponent, so values fall from 0.5
            // up to just below 1. A fraction of 0x400000 becomes 0x3F400000, which is 0.75.
            f = SoftFloat::FromRaw((f.RawValue() & 0x007FFFFFu) | 0x3F000000u);
        }
        return fractions;
    }();
};

template <class V>
const Inputs<V>& SharedInputs() {
    // Built on the first call for each V and then reused, so a function and its counterpart read
    // the same arrays.
    static const Inputs<V> inputs;
    return inputs;
}

template <class V, class Op>
void Throughput(benchmark::State& state, Op op) {
    // Fetched before the timed loop, so building the inputs is not measured.
    const Inputs<V>& in = SharedInputs<V>();
    using Result = decltype(op(in.a[0], in.b[0], in.s[0]));
    // The element type follows the operation: SoftFloat for dot and length, the vector itself for
    // normalize and lerp.
    std::vector<Result> out(Count);
    ComputeEach(state, out, [&](std::size_t i) { return op(in.a[i], in.b[i], in.s[i]); });
    state.counters["per_call"] = TimePerItem(Count);
}

// ---- The hand-written SoftFloat operations, in the functions' own order.

SoftFloat DotByHand(Float3 a, Float3 b) { return ((a.x * b.x) + (a.y * b.y)) + (a.z * b.z); }
// The grouping matters because float addition is not associative: rounding to nearest, (2^24 + 1)
// - 2^24 gives 0, while 2^24 - 2^24 + 1 gives 1.
SoftFloat DotByHand(Float4 a, Float4 b) { return (((a.x * b.x) + (a.y * b.y)) + (a.z * b.z)) + (a.w * b.w); }
SoftFloat LengthByHand(Float3 a) { return SoftFloatMath::Sqrt(DotByHand(a, a)); }
SoftFloat LengthByHand(Float4 a) { return SoftFloatMath::Sqrt(DotByHand(a, a)); }
Float3 NormalizeByHand(Float3 a) {
    // One division and then a multiplication per lane, in place of a division per lane. A zero
    // vector would make r infinite and the lanes NaN; the operands' exponent range rules that out.
    const SoftFloat r = SoftFloat::One() / SoftFloatMath::Sqrt(DotByHand(a, a));
    return Float3(r * a.x, r * a.y, r * a.z);
}
Float4 NormalizeByHand(Float4 a) {
    const SoftFloat r = SoftFloat::One() / SoftFloatMath::Sqrt(DotByHand(a, a));
    return Float4(r * a.x, r * a.y, r * a.z, r * a.w);
}
Float3 LerpByHand(Float3 x, Float3 y, SoftFloat s) {
    // Start plus a fraction of the difference: x = 2, y = 6, s = 0.75 gives 2 + 0.75 * 4 = 5.
    return Float3(x.x + (s * (y.x - x.x)), x.y + (s * (y.y - x.y)), x.z + (s * (y.z - x.z)));
}
Float4 LerpByHand(Float4 x, Float4 y, SoftFloat s) {
    return Float4(x.x + (s * (y.x - x.x)), x.y + (s * (y.y - x.y)), x.z + (s * (y.z - x.z)),
                  x.w + (s * (y.w - x.w)));
}

template <class V>
void MathDot(benchmark::State& state) {
    Throughput<V>(state, [](V a, V b, SoftFloat) { return Math::Dot(a, b); });
}
template <class V>
void DotScalarOps(benchmark::State& state) {
    Throughput<V>(state, [](V a, V b, SoftFloat) { return DotByHand(a, b); });
}
template <class V>
void MathLength(benchmark::State& state) {
    // Operations that need fewer operands still accept all three, so that one Throughput loop
    // serves every benchmark.
    Throughput<V>(state, [](V a, V, SoftFloat) { return Math::Length(a); });
}
template <class V>
void LengthScalarOps(benchmark::State& state) {
    Throughput<V>(state, [](V a, V, SoftFloat) { return LengthByHand(a); });
}
template <class V>
void MathNormalize(benchmark::State& state) {
    Throughput<V>(state, [](V a, V, SoftFloat) { return Math::Normalize(a); });
}
template <class V>
void NormalizeScalarOps(benchmark::State& state) {
    Throughput<V>(state, [](V a, V, SoftFloat) { return NormalizeByHand(a); });
}
template <class V>
void MathLerp(benchmark::State& state) {
    Throughput<V>(state, [](V a, V b, SoftFloat s) { return Math::Lerp(a, b, s); });
}
template <class V>
void LerpScalarOps(benchmark::State& state) {
    Throughput<V>(state, [](V a, V b, SoftFloat s) { return LerpByHand(a, b, s); });
}

BENCHMARK(MathDot<Float3>);
BENCHMARK(DotScalarOps<Float3>);
BENCHMARK(MathDot<Float4>);
BENCHMARK(DotScalarOps<Float4>);
BENCHMARK(MathLength<Float3>);
BENCHMARK(LengthScalarOps<Float3>);
BENCHMARK(MathLength<Float4>);
BENCHMARK(LengthScalarOps<Float4>);
BENCHMARK(MathNormalize<Float3>);
BENCHMARK(NormalizeScalarOps<Float3>);
BENCHMARK(MathNormalize<Float4>);
BENCHMARK(NormalizeScalarOps<Float4>);
BENCHMARK(MathLerp<Float3>);
BENCHMARK(LerpScalarOps<Float3>);
BENCHMARK(MathLerp<Float4>);
BENCHMARK(LerpScalarOps<Float4>);

}  // namespace
