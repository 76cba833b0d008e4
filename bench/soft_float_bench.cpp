// Nanoseconds per operation of SoftFloat +, -, * and / beside the processor's
// float on the same inputs, each in a throughput loop over an array.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/softfloat/soft_float.h"

namespace {

using namespace Vestrel::Bench;
using Vestrel::Mathematics::SoftFloat;

// Long enough that the branch predictor cannot learn the operands' order,
// short enough to stay in the second-level cache.
constexpr std::size_t Count = 16384;

// Normal numbers of both signs across 2^-16..2^16: no overflow, underflow,
// zero divisor or subnormal, which would slow the processor's columns.
const FloatOperands& SharedInputs() {
    static const FloatOperands inputs =
        MakeFloatOperands(NormalPatterns(1, Count, 111, 143, true), NormalPatterns(2, Count, 111, 143, true));
    return inputs;
}

template <class T, class Op>
void Throughput(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
    std::vector<T> out(Count);
    ComputeEach(state, out, [&](std::size_t i) { return op(a[i], b[i]); });
    state.counters["ns_per_op"] = TimePerItem(Count);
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
