// Math::Mul beside the same operations written out by hand in the same order:
// a Float4X4 times a Float4X4 (64 products, 48 sums), a Quaternion times a
// Float3 (18 products, 12 sums), and an Int4x4 times an Int4x4 beside plain
// uint32_t loops. The product template should add nothing, so each Mul column
// should cost no more than its hand-written one (plus 10%). Columns report
// nanoseconds per product.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/transforms/transforms.h"

namespace {

using Vestrel::Mathematics::Float3;
using Vestrel::Mathematics::Float4;
using Vestrel::Mathematics::Float4X4;
using Vestrel::Mathematics::Int4;
using Vestrel::Mathematics::Int4x4;
using Vestrel::Mathematics::Quaternion;
using Vestrel::Mathematics::SoftFloat;
namespace Math = Vestrel::Mathematics::Math;

// Each benchmark here computes the same 256 products per pass from one read-only set of operands,
// built once and held both as plain arrays and as library types. A Mul benchmark and its
// hand-written partner read equal values at the same index, so their columns differ by the product
// code and not by the data. PerProduct passes an index-to-result function to ComputeEach, then
// reports time using this count, which must therefore match both the operand vectors and the
// output vector.
constexpr std::size_t Products = 256;

using Elements = std::array<SoftFloat, 16>;  // column by column
using IntElements = std::array<std::uint32_t, 16>;

// Normal numbers of both signs between 2^-4 and 2^4, and integers from the
// same patterns.
struct Inputs {
    // The vectors run in parallel: index i of a, ma, ia and mia holds the same sixteen bit
    // patterns, read as floats or as integers.
    std::vector<Elements> a, b;
    std::vector<Float4X4> ma, mb;
    std::vector<IntElements> ia, ib;
    std::vector<Int4x4> mia, mib;
    std::vector<Quaternion> rotations;
    std::vector<Float3> vectors;

    static Float4X4 Matrix(const Elements& e) {
        return Float4X4(Float4(e[0], e[1], e[2], e[3]), Float4(e[4], e[5], e[6], e[7]), Float4(e[8], e[9], e[10], e[11]),
                        Float4(e[12], e[13], e[14], e[15]));
    }
    static Int4x4 IntMatrix(const IntElements& e) {
        // The cast keeps the low 32 bits, so a pattern with its top bit set becomes a negative
        // lane: 0xC0000000 gives -1073741824.
        auto lane = [&](std::size_t k) { return static_cast<std::int32_t>(e[k]); };
        return Int4x4(Int4(lane(0), lane(1), lane(2), lane(3)), Int4(lane(4), lane(5), lane(6), lane(7)),
                      Int4(lane(8), lane(9), lane(10), lane(11)), Int4(lane(12), lane(13), lane(14), lane(15)));
    }

    Inputs() {
        // Each product uses 39 patterns: 16 for each of two matrices, 4 for the quaternion and 3
        // for the vector.
        const auto raw = Vestrel::Bench::NormalPatterns(21, Products * 39, 123, 131, true);
        std::size_t next = 0;
        for (std::size_t i = 0; i < Products; ++i) {
            Elements x, y;
            IntElements u, v;
            for (std::size_t k = 0; k < 16; ++k) {
                x[k] = SoftFloat::FromRaw(raw[next]);
                // next moves only after both the float and the integer have taken the word, so x
                // and y draw alternate words: x[1] is word 2 of its product and y[1] is word 3.
                u[k] = raw[next++];
                y[k] = SoftFloat::FromRaw(raw[next]);
                v[k] = raw[next++];
            }
            a.push_back(x), b.push_back(y), ma.push_back(Matrix(x)), mb.push_back(Matrix(y));
            ia.push_back(u), ib.push_back(v), mia.push_back(IntMatrix(u)), mib.push_back(IntMatrix(v));
            // Fixed offsets from next keep the components in order, because C++ leaves the
            // evaluation order of function arguments unspecified. The four values are not
            // normalised, so this is generally not a unit quaternion; both rotation benchmarks
            // still do the same arithmetic on it.
            rotations.emplace_back(SoftFloat::FromRaw(raw[next]), SoftFloat::FromRaw(raw[next + 1]),
                                   SoftFloat::FromRaw(raw[next + 2]), SoftFloat::FromRaw(raw[next + 3]));
            vectors.emplace_back(SoftFloat::FromRaw(raw[next + 4]), SoftFloat::FromRaw(raw[next + 5]),
                                 SoftFloat::FromRaw(raw[next + 6]));
            next += 7;
        }
    }
};

const Inputs& SharedInputs() {
    // Built on the first call. The benchmarks call this before their timed loop, so the setup is
    // not measured.
    static const Inputs inputs;
    return inputs;
}

// Element (i, j) is ((a(i,0) b(0,j) + a(i,1) b(1,j)) + a(i,2) b(2,j)) + a(i,3) b(3,j).
Elements ProductByHand(const Elements& a, const Elements& b) {
    Elements r;
    // For j = 1 and i = 2, r[6] sums a[2] b[4], a[6] b[5], a[10] b[6] and a[14] b[7]. The
    // parentheses matter because floating-point addition is not associative.
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t i = 0; i < 4; ++i)
            r[4 * j + i] = (((a[i] * b[4 * j]) + (a[4 + i] * b[4 * j + 1])) + (a[8 + i] * b[4 * j + 2])) +
                           (a[12 + i] * b[4 * j + 3]);
    return r;
}

// Unsigned arithmetic wraps modulo 2^32, so these large patterns overflow without undefined
// behaviour.
IntElements IntProductByHand(const IntElements& a, const IntElements& b) {
    IntElements r;
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t i = 0; i < 4; ++i)
            r[4 * j + i] = a[i] * b[4 * j] + a[4 + i] * b[4 * j + 1] + a[8 + i] * b[4 * j + 2] + a[12 + i] * b[4 * j + 3];
    return r;
}

// t = 2 cross(q.xyz, v), then (v + w t) + cross(q.xyz, t).
std::array<SoftFloat, 3> RotationByHand(const Quaternion& q, const Float3& v) {
    // The bit pattern of 2.0f.
    const SoftFloat two = SoftFloat::FromRaw(0x40000000u);
    const SoftFloat x = q.value.x, y = q.value.y, z = q.value.z, w = q.value.w;
    // With q = (0, 0, 1, 0) and v = (1, 0, 0), t is (0, 2, 0) and the result is (-1, 0, 0), a half
    // turn about z.
    const SoftFloat tx = two * ((y * v.z) - (z * v.y));
    const SoftFloat ty = two * ((z * v.x) - (x * v.z));
    const SoftFloat tz = two * ((x * v.y) - (y * v.x));
    return {(v.x + (w * tx)) + ((y * tz) - (z * ty)), (v.y + (w * ty)) + ((z * tx) - (x * tz)),
            (v.z + (w * tz)) + ((x * ty) - (y * tx))};
}

// T comes first because callers must name it: it sets the stored element type, while Result is
// deduced from the lambda.
template <class T, class Result>
void PerProduct(benchmark::State& state, Result result) {
    std::vector<T> out(Products);
    Vestrel::Bench::ComputeEach(state, out, result);
    state.counters["ns_per_product"] = Vestrel::Bench::TimePerItem(static_cast<double>(Products));
}

void MulFloat4X4(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerProduct<Float4X4>(state, [&](std::size_t i) { return Math::Mul(in.ma[i], in.mb[i]); });
}
void HandWrittenFloat4X4Product(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerProduct<Elements>(state, [&](std::size_t i) { return ProductByHand(in.a[i], in.b[i]); });
}
void MulQuaternionFloat3(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerProduct<Float3>(state, [&](std::size_t i) { return Math::Mul(in.rotations[i], in.vectors[i]); });
}
void HandWrittenQuaternionRotation(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerProduct<std::array<SoftFloat, 3>>(state, [&](std::size_t i) { return RotationByHand(in.rotations[i], in.vectors[i]); });
}
void MulInt4x4(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerProduct<Int4x4>(state, [&](std::size_t i) { return Math::Mul(in.mia[i], in.mib[i]); });
}
void HandWrittenInt4x4Product(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerProduct<IntElements>(state, [&](std::size_t i) { return IntProductByHand(in.ia[i], in.ib[i]); });
}

BENCHMARK(MulFloat4X4);
BENCHMARK(HandWrittenFloat4X4Product);
BENCHMARK(MulQuaternionFloat3);
BENCHMARK(HandWrittenQuaternionRotation);
BENCHMARK(MulInt4x4);
BENCHMARK(HandWrittenInt4x4Product);

}  // namespace
