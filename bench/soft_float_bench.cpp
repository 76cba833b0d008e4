// Nanoseconds per operation of SoftFloat +, -, * and / beside the processor's
// float on the same inputs, each in a throughput loop over an array.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mathematics/softfloat/soft_float.h"

namespace {

using Vestrel::Mathematics::SoftFloat;

// Long enough that the branch predictor cannot learn the operands' order,
// short enough to stay in the second-level cache.
constexpr std::size_t Count = 16384;

// Normal numbers of both signs across 2^-16..2^16: no overflow, underflow,
// zero divisor or subnormal, which would slow the processor's columns.
std::vector<std::uint32_t> MakeOperands(std::uint64_t seed) {
    std::vector<std::uint32_t> raw(Count);
    for (std::uint32_t& value : raw) {
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);  // SplitMix64
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        const auto bits = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
        value = (bits & 0x807FFFFFu) | ((111u + (bits >> 23) % 33u) << 23);
    }
    return raw;
}

struct Inputs {
    std::vector<float> floatA, floatB;
    std::vector<SoftFloat> softA, softB;
};

const Inputs& SharedInputs() {
    static const Inputs inputs = [] {
        Inputs built;
        for (const std::uint32_t raw : MakeOperands(1)) {
            built.floatA.push_back(std::bit_cast<float>(raw));
            built.softA.push_back(SoftFloat::FromRaw(raw));
        }
        for (const std::uint32_t raw : MakeOperands(2)) {
            built.floatB.push_back(std::bit_cast<float>(raw));
            built.softB.push_back(SoftFloat::FromRaw(raw));
        }
        return built;
    }();
    return inputs;
}

template <class T, class Op>
void Throughput(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
    std::vector<T> out(Count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Count; ++i) out[i] = op(a[i], b[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_op"] = benchmark::Counter(static_cast<double>(state.iterations() * Count),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Op>
void Soft(benchmark::State& state, Op op) { Throughput(state, SharedInputs().softA, SharedInputs().softB, op); }
template <class Op>
void Processor(benchmark::State& state, Op op) { Throughput(state, SharedInputs().floatA, SharedInputs().floatB, op); }

void SoftFloatAdd(benchmark::State& state) { Soft(state, [](SoftFloat a, SoftFloat b) { return a + b; }); }
void FloatAdd(benchmark::State& state) { Processor(state, [](float a, float b) { return a + b; }); }
void SoftFloatSubtract(benchmark::State& state) { Soft(state, [](SoftFloat a, SoftFloat b) { return a - b; }); }
void FloatSubtract(benchmark::State& state) { Processor(state, [](float a, float b) { return a - b; }); }
void SoftFloatMultiply(benchmark::State& state) { Soft(state, [](SoftFloat a, SoftFloat b) { return a * b; }); }
void FloatMultiply(benchmark::State& state) { Processor(state, [](float a, float b) { return a * b; }); }
void SoftFloatDivide(benchmark::State& state) { Soft(state, [](SoftFloat a, SoftFloat b) { return a / b; }); }
void FloatDivide(benchmark::State& state) { Processor(state, [](float a, float b) { return a / b; }); }

BENCHMARK(SoftFloatAdd);
BENCHMARK(FloatAdd);
BENCHMARK(SoftFloatSubtract);
BENCHMARK(FloatSubtract);
BENCHMARK(SoftFloatMultiply);
BENCHMARK(FloatMultiply);
BENCHMARK(SoftFloatDivide);
BENCHMARK(FloatDivide);

}  // namespace
