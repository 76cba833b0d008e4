// Float4X4 element-wise * and + beside the same sixteen elements done as
// sixteen scalar SoftFloat operations: the matrix layer must add nothing to
// the scalar work, so a Float4X4 operation should cost no more than sixteen
// scalar ones (plus 10%). Both columns report nanoseconds per sixteen
// elements over the same 256 pairs of matrices.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float.h"

namespace {

using Vestrel::Mathematics::Float4;
using Vestrel::Mathematics::Float4X4;
using Vestrel::Mathematics::SoftFloat;

constexpr std::size_t Matrices = 256;
constexpr std::size_t Elements = Matrices * 16;

// Element k of matrix i is elements[16 * i + k], column by column.
std::vector<Float4X4> AsMatrices(const std::vector<SoftFloat>& elements) {
    std::vector<Float4X4> matrices;
    for (std::size_t i = 0; i < elements.size(); i += 16) {
        const auto column = [&](std::size_t j) {
            const std::size_t k = i + 4 * j;
            return Float4(elements[k], elements[k + 1], elements[k + 2], elements[k + 3]);
        };
        matrices.emplace_back(column(0), column(1), column(2), column(3));
    }
    return matrices;
}

// Normal numbers of both signs between 2^-16 and 2^16, so no element takes
// the slow paths of zeros, subnormals, infinities or overflow.
struct Inputs {
    Vestrel::Bench::FloatOperands elements = Vestrel::Bench::MakeFloatOperands(
        Vestrel::Bench::NormalPatterns(3, Elements, 111, 143, true),
        Vestrel::Bench::NormalPatterns(4, Elements, 111, 143, true));
    std::vector<Float4X4> matrixA = AsMatrices(elements.softA), matrixB = AsMatrices(elements.softB);
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

template <class Op>
void OnMatrices(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<Float4X4> out(Matrices);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return op(in.matrixA[i], in.matrixB[i]); });
    state.counters["ns_per_16_elements"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

template <class Op>
void OnScalars(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<SoftFloat> out(Elements);
    Vestrel::Bench::ComputeEach(state, out,
                                [&](std::size_t i) { return op(in.elements.softA[i], in.elements.softB[i]); });
    state.counters["ns_per_16_elements"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

void Float4X4Add(benchmark::State& state) { OnMatrices(state, [](Float4X4 a, Float4X4 b) { return a + b; }); }
void SixteenSoftFloatAdds(benchmark::State& state) {
    OnScalars(state, [](SoftFloat a, SoftFloat b) { return a + b; });
}
void Float4X4Multiply(benchmark::State& state) { OnMatrices(state, [](Float4X4 a, Float4X4 b) { return a * b; }); }
void SixteenSoftFloatMultiplies(benchmark::State& state) {
    OnScalars(state, [](SoftFloat a, SoftFloat b) { return a * b; });
}

BENCHMARK(Float4X4Add);
BENCHMARK(SixteenSoftFloatAdds);
BENCHMARK(Float4X4Multiply);
BENCHMARK(SixteenSoftFloatMultiplies);

}  // namespace
