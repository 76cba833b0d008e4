// Float4 + and * beside the same lanes done as four scalar SoftFloat
// operations, and beside the processor's own four-float + and * on the same
// bits. Float4 works its four lanes at once, so one Float4 operation should
// cost no more than two scalar ones (half the four-scalar column). Every
// column reports nanoseconds per four lanes over the same 1024 lanes.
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

// The processor's four floats, lane by lane, for the baseline columns.
struct ProcessorFloat4 {
    float x, y, z, w;
};
ProcessorFloat4 operator+(ProcessorFloat4 a, ProcessorFloat4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
ProcessorFloat4 operator*(ProcessorFloat4 a, ProcessorFloat4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

template <class Vector, class Lane>
std::vector<Vector> AsVectors(const std::vector<Lane>& lanes) {
    std::vector<Vector> vectors;
    for (std::size_t i = 0; i < lanes.size(); i += 4) vectors.push_back(Vector{lanes[i], lanes[i + 1], lanes[i + 2], lanes[i + 3]});
    return vectors;
}

// Normal numbers of both signs between 2^-16 and 2^16, so no lane takes the
// slow paths of zeros, subnormals, infinities or overflow.
struct Inputs {
    Vestrel::Bench::FloatOperands lanes = Vestrel::Bench::MakeFloatOperands(
        Vestrel::Bench::NormalPatterns(1, Lanes, 111, 143, true), Vestrel::Bench::NormalPatterns(2, Lanes, 111, 143, true));
    std::vector<Float4> vectorA = AsVectors<Float4>(lanes.softA), vectorB = AsVectors<Float4>(lanes.softB);
    std::vector<ProcessorFloat4> processorA = AsVectors<ProcessorFloat4>(lanes.floatA),
                                 processorB = AsVectors<ProcessorFloat4>(lanes.floatB);
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

template <class Vector, class Op>
void OnVectors(benchmark::State& state, const std::vector<Vector>& a, const std::vector<Vector>& b, Op op) {
    std::vector<Vector> out(Vectors);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return op(a[i], b[i]); });
    state.counters["ns_per_4_lanes"] = Vestrel::Bench::TimePerItem(static_cast<double>(Vectors));
}
template <class Op>
void OnFloat4s(benchmark::State& state, Op op) {
    OnVectors(state, SharedInputs().vectorA, SharedInputs().vectorB, op);
}
template <class Op>
void OnProcessorFloat4s(benchmark::State& state, Op op) {
    OnVectors(state, SharedInputs().processorA, SharedInputs().processorB, op);
}

template <class Op>
void OnScalars(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<SoftFloat> out(Lanes);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return op(in.lanes.softA[i], in.lanes.softB[i]); });
    state.counters["ns_per_4_lanes"] = Vestrel::Bench::TimePerItem(static_cast<double>(Vectors));
}

void Float4Add(benchmark::State& state) { OnFloat4s(state, [](Float4 a, Float4 b) { return a + b; }); }
void FourSoftFloatAdds(benchmark::State& state) { OnScalars(state, [](SoftFloat a, SoftFloat b) { return a + b; }); }
void ProcessorFloat4Add(benchmark::State& state) {
    OnProcessorFloat4s(state, [](ProcessorFloat4 a, ProcessorFloat4 b) { return a + b; });
}
void Float4Multiply(benchmark::State& state) { OnFloat4s(state, [](Float4 a, Float4 b) { return a * b; }); }
void FourSoftFloatMultiplies(benchmark::State& state) {
    OnScalars(state, [](SoftFloat a, SoftFloat b) { return a * b; });
}
void ProcessorFloat4Multiply(benchmark::State& state) {
    OnProcessorFloat4s(state, [](ProcessorFloat4 a, ProcessorFloat4 b) { return a * b; });
}

BENCHMARK(Float4Add);
BENCHMARK(FourSoftFloatAdds);
BENCHMARK(ProcessorFloat4Add);
BENCHMARK(Float4Multiply);
BENCHMARK(FourSoftFloatMultiplies);
BENCHMARK(ProcessorFloat4Multiply);

}  // namespace
