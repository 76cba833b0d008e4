// Nanoseconds per call of SoftFloatMath's Sqrt, Exp, Log, Sin, Pow and Atan2
// beside the processor's float functions (std::sqrt etc. on float) on the
// same inputs, each in a throughput loop over an array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/softfloat/soft_float_math.h"

namespace {

using namespace Vestrel::Bench;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;

constexpr std::size_t Count = 1024;

// Positive normal numbers with the exponent field in [low, high], random
// fraction; `negative` gives half of them a minus sign.
std::vector<std::uint32_t> MakeOperands(std::uint64_t seed, std::uint32_t low, std::uint32_t high, bool negative) {
    return NormalPatterns(seed, Count, low, high, negative);
}

// Inputs in each function's ordinary range, so that neither column takes a
// special-case path: positive numbers across 2^-20..2^20 for Sqrt and Log,
// |x| < 64 for Exp and Sin, bases in [0.5, 4) with exponents |y| < 8 for Pow,
// both signs across 2^-8..2^8 for Atan2.
const FloatOperands& Positive() {
    static const FloatOperands operands =
        MakeFloatOperands(MakeOperands(1, 107, 147, false), MakeOperands(2, 107, 147, false));
    return operands;
}
const FloatOperands& Moderate() {
    static const FloatOperands operands =
        MakeFloatOperands(MakeOperands(3, 100, 132, true), MakeOperands(4, 100, 132, true));
    return operands;
}
const FloatOperands& PowerPairs() {
    static const FloatOperands operands =
        MakeFloatOperands(MakeOperands(5, 126, 128, false), MakeOperands(6, 110, 129, true));
    return operands;
}
const FloatOperands& Angles() {
    static const FloatOperands operands =
        MakeFloatOperands(MakeOperands(7, 119, 135, true), MakeOperands(8, 119, 135, true));
    return operands;
}

template <class T, class Function>
void Unary(benchmark::State& state, const std::vector<T>& a, Function function) {
    std::vector<T> out(Count);
    ComputeEach(state, out, [&](std::size_t i) { return function(a[i]); });
    state.counters["ns_per_op"] = TimePerItem(Count);
}

template <class T, class Function>
void Binary(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Function function) {
    std::vector<T> out(Count);
    ComputeEach(state, out, [&](std::size_t i) { return function(a[i], b[i]); });
    state.counters["ns_per_op"] = TimePerItem(Count);
}

void SoftFloatSqrt(benchmark::State& s) { Unary(s, Positive().softA, SoftFloatMath::Sqrt); }
void FloatSqrt(benchmark::State& s) { Unary(s, Positive().floatA, [](float x) { return std::sqrt(x); }); }
void SoftFloatExp(benchmark::State& s) { Unary(s, Moderate().softA, SoftFloatMath::Exp); }
void FloatExp(benchmark::State& s) { Unary(s, Moderate().floatA, [](float x) { return std::exp(x); }); }
void SoftFloatLog(benchmark::State& s) { Unary(s, Positive().softA, SoftFloatMath::Log); }
void FloatLog(benchmark::State& s) { Unary(s, Positive().floatA, [](float x) { return std::log(x); }); }
void SoftFloatSin(benchmark::State& s) { Unary(s, Moderate().softA, SoftFloatMath::Sin); }
void FloatSin(benchmark::State& s) { Unary(s, Moderate().floatA, [](float x) { return std::sin(x); }); }
void SoftFloatPow(benchmark::State& s) { Binary(s, PowerPairs().softA, PowerPairs().softB, SoftFloatMath::Pow); }
void FloatPow(benchmark::State& s) {
    Binary(s, PowerPairs().floatA, PowerPairs().floatB, [](float x, float y) { return std::pow(x, y); });
}
void SoftFloatAtan2(benchmark::State& s) { Binary(s, Angles().softA, Angles().softB, SoftFloatMath::Atan2); }
void FloatAtan2(benchmark::State& s) {
    Binary(s, Angles().floatA, Angles().floatB, [](float y, float x) { return std::atan2(y, x); });
}

BENCHMARK(SoftFloatSqrt);
BENCHMARK(FloatSqrt);
BENCHMARK(SoftFloatExp);
BENCHMARK(FloatExp);
BENCHMARK(SoftFloatLog);
BENCHMARK(FloatLog);
BENCHMARK(SoftFloatSin);
BENCHMARK(FloatSin);
BENCHMARK(SoftFloatPow);
BENCHMARK(FloatPow);
BENCHMARK(SoftFloatAtan2);
BENCHMARK(FloatAtan2);

}  // namespace
