// Nanoseconds per call of SoftFloatMath's Sqrt, Exp, Log, Sin, Pow and Atan2
// beside the processor's float functions (std::sqrt etc. on float) on the
// same inputs, each in a throughput loop over an array.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mathematics/softfloat/soft_float_math.h"

namespace {

using Vestrel::Mathematics::SoftFloat;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;

constexpr std::size_t Count = 1024;

// Positive normal numbers with the exponent field in [low, high], random
// fraction; `negative` gives half of them a minus sign.
std::vector<std::uint32_t> MakeOperands(std::uint64_t seed, std::uint32_t low, std::uint32_t high, bool negative) {
    std::vector<std::uint32_t> raw(Count);
    for (std::uint32_t& value : raw) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const auto bits = static_cast<std::uint32_t>(seed >> 32);
        const std::uint32_t sign = negative ? bits & 0x80000000u : 0u;
        value = sign | (bits & 0x007FFFFFu) | ((low + (bits >> 23) % (high - low + 1)) << 23);
    }
    return raw;
}

struct Operands {
    std::vector<float> floatA, floatB;
    std::vector<SoftFloat> softA, softB;
};

Operands Build(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Operands built;
    for (std::size_t i = 0; i < Count; ++i) {
        built.floatA.push_back(std::bit_cast<float>(a[i]));
        built.softA.push_back(SoftFloat::FromRaw(a[i]));
        built.floatB.push_back(std::bit_cast<float>(b[i]));
        built.softB.push_back(SoftFloat::FromRaw(b[i]));
    }
    return built;
}

// Inputs in each function's ordinary range, so that neither column takes a
// special-case path: positive numbers across 2^-20..2^20 for Sqrt and Log,
// |x| < 64 for Exp and Sin, bases in [0.5, 4) with exponents |y| < 8 for Pow,
// both signs across 2^-8..2^8 for Atan2.
const Operands& Positive() {
    static const Operands operands = Build(MakeOperands(1, 107, 147, false), MakeOperands(2, 107, 147, false));
    return operands;
}
const Operands& Moderate() {
    static const Operands operands = Build(MakeOperands(3, 100, 132, true), MakeOperands(4, 100, 132, true));
    return operands;
}
const Operands& PowerPairs() {
    static const Operands operands = Build(MakeOperands(5, 126, 128, false), MakeOperands(6, 110, 129, true));
    return operands;
}
const Operands& Angles() {
    static const Operands operands = Build(MakeOperands(7, 119, 135, true), MakeOperands(8, 119, 135, true));
    return operands;
}

template <class T>
void Report(benchmark::State& state, const std::vector<T>& out) {
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    state.counters["ns_per_op"] = benchmark::Counter(static_cast<double>(state.iterations() * Count) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class T, class Function>
void Unary(benchmark::State& state, const std::vector<T>& a, Function function) {
    std::vector<T> out(Count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Count; ++i) out[i] = function(a[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, out);
}

template <class T, class Function>
void Binary(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Function function) {
    std::vector<T> out(Count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Count; ++i) out[i] = function(a[i], b[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, out);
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
