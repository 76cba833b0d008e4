// Float4 + and * beside the same lanes done as four scalar SoftFloat
// operations: the vector layer must add nothing to the scalar work, so a
// Float4 operation should cost no more than four scalar ones (plus 10%).
// Both columns report nanoseconds per four lanes over the same 1024 lanes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace {

using Vestrel::Mathematics::Float4;
using Vestrel::Mathematics::SoftFloat;

constexpr std::size_t Lanes = 1024;
constexpr std::size_t Vectors = Lanes / 4;

// Normal numbers of both signs between 2^-16 and 2^16, so no lane takes the
// slow paths of zeros, subnormals, infinities or overflow.
std::vector<SoftFloat> MakeLanes(std::uint64_t seed) {
    std::vector<SoftFloat> lanes(Lanes);
    for (SoftFloat& lane : lanes) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const auto bits = static_cast<std::uint32_t>(seed >> 32);
        lane = SoftFloat::FromRaw((bits & 0x807FFFFFu) | ((111u + (bits >> 23) % 33u) << 23));
    }
    return lanes;
}

std::vector<Float4> AsVectors(const std::vector<SoftFloat>& lanes) {
    std::vector<Float4> vectors;
    for (std::size_t i = 0; i < lanes.size(); i += 4) vectors.emplace_back(lanes[i], lanes[i + 1], lanes[i + 2], lanes[i + 3]);
    return vectors;
}

struct Inputs {
    std::vector<SoftFloat> a = MakeLanes(1), b = MakeLanes(2);
    std::vector<Float4> vectorA = AsVectors(a), vectorB = AsVectors(b);
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

void ReportPerFourLanes(benchmark::State& state) {
    state.counters["ns_per_4_lanes"] = benchmark::Counter(static_cast<double>(state.iterations() * Vectors),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Op>
void OnVectors(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<Float4> out(Vectors);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Vectors; ++i) out[i] = op(in.vectorA[i], in.vectorB[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    ReportPerFourLanes(state);
}

template <class Op>
void OnScalars(benchmark::State& state, Op op) {
    const Inputs& in = SharedInputs();
    std::vector<SoftFloat> out(Lanes);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Lanes; ++i) out[i] = op(in.a[i], in.b[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    ReportPerFourLanes(state);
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
