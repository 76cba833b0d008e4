// Float4 + and * beside the same lanes done as four scalar SoftFloat
// operations: the vector layer must add nothing to the scalar work, so a
// Float4 operation should cost no more than four scalar ones (plus 10%).
// Both columns report nanoseconds per four lanes over the same 1024 lanes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace {

using Vestrel::Mathematics::Float4;
using Vestrel::Mathematics::SoftFloat;

constexpr std::size_t Lanes = 1024;
constexpr std::size_t Vectors = Lanes / 4;

std::vector<Float4> AsVectors(const std::vector<SoftFloat>& lanes) {
    std::vector<Float4> vectors;
    for (std::size_t i = 0; i < lanes.size(); i += 4) vectors.emplace_back(lanes[i], lanes[i + 1], lanes[i + 2], lanes[i + 3]);
    return vectors;
}

// Normal numbers of both signs between 2^-16 and 2^16, so no lane takes the
// slow paths of zeros, subnormals, infinities or overflow.
struct Inputs {
    Vestrel::Bench::FloatOperands lanes = Vestrel::Bench::MakeFloatOperands(
        Vestrel::Bench::NormalPatterns(1, Lanes, 111, 143, true), Vestrel::Bench::NormalPatterns(2, Lanes, 111, 143, true));
    std::vector<Float4> vectorA = AsVectors(lanes.softA), vectorB = AsVectors(lanes.softB);
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

template <class Op>
void OnVectors(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<Float4> out(Vectors);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return op(in.vectorA[i], in.vectorB[i]); });
    state.counters["ns_per_4_lanes"] = Vestrel::Bench::TimePerItem(static_cast<double>(Vectors));
}

template <class Op>
void OnScalars(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<SoftFloat> out(Lanes);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return op(in.lanes.softA[i], in.lanes.softB[i]); });
    state.counters["ns_per_4_lanes"] = Vestrel::Bench::TimePerItem(static_cast<double>(Vectors));
}

void Float4Add(benchmark::State& state) { OnVectors(state, [](Float4 a, Float4 b) { return a + b; }); }
void FourSoftFloatAdds(benchmark::State& state) { OnScalars(state, [](SoftFloat a, SoftFloat b) { return a + b; }); }
void Float4Multiply(benchmark::State& state) { OnVectors(state, [](Float4 a, Float4 b) { return a * b; }); }
void FourSoftFloatMultiplies(benchmark::State& state) {
    OnScalars(state, [](SoftFloat a, SoftFloat b) { return a * b; });
}

BENCHMARK(Float4Add);
BENCHMARK(FourSoftFloatAdds);
BENCHMARK(Float4Multiply);
BENCHMARK(FourSoftFloatMultiplies);

}  // namespace
