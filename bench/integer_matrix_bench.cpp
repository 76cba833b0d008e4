// Int4x4 / and Math::Hash of an Int4x4 beside the same work written by hand:
// sixteen IntegerLane::Divide calls on the same elements, and the hash's
// sixteen multiply-adds with its constants from the pool. The matrix layer
// must add nothing, so each matrix column should cost no more than its
// hand-written one (plus 10%). All columns report nanoseconds per matrix
// over the same 256 matrices.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/vectors/hash_constant_pool.h"
#include "mathematics/vectors/integer_vector_operators.h"

namespace {

using Vestrel::Mathematics::Int4;
using Vestrel::Mathematics::Int4x4;
using Lane = Vestrel::Mathematics::IntegerLane<std::int32_t>;

constexpr std::size_t Matrices = 256;
constexpr std::size_t Elements = Matrices * 16;

// Element k of matrix i is elements[16 * i + k], column by column.
std::vector<Int4x4> AsMatrices(const std::vector<std::int32_t>& elements) {
    std::vector<Int4x4> matrices;
    for (std::size_t i = 0; i < elements.size(); i += 16) {
        const auto column = [&](std::size_t j) {
            const std::size_t k = i + 4 * j;
            return Int4(elements[k], elements[k + 1], elements[k + 2], elements[k + 3]);
        };
        matrices.emplace_back(column(0), column(1), column(2), column(3));
    }
    return matrices;
}

// Dividends over the whole range; divisors mostly small, of both signs,
// with the zeros and minus ones that take the rules' own branches.
struct Inputs {
    std::vector<std::int32_t> dividends, divisors;
    std::vector<Int4x4> dividendMatrices, divisorMatrices;

    Inputs() {
        std::mt19937 random(404);
        for (std::size_t k = 0; k < Elements; ++k) {
            dividends.push_back(static_cast<std::int32_t>(random()));
            divisors.push_back(static_cast<std::int32_t>(random() % 2001u) - 1000);
        }
        dividendMatrices = AsMatrices(dividends);
        divisorMatrices = AsMatrices(divisors);
    }
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

void Int4x4Divide(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    std::vector<Int4x4> out(Matrices);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return in.dividendMatrices[i] / in.divisorMatrices[i]; });
    state.counters["ns_per_matrix"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

void SixteenLaneDivides(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    std::vector<std::int32_t> out(Elements);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return Lane::Divide(in.dividends[i], in.divisors[i]); });
    state.counters["ns_per_matrix"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

void Int4x4Hash(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    std::vector<std::uint32_t> out(Matrices);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) { return Vestrel::Mathematics::Math::Hash(in.dividendMatrices[i]); });
    state.counters["ns_per_matrix"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

// Int4x4's window starts at 34: sixteen multipliers, then the addend, all
// known at compile time as in the library.
constexpr std::size_t s_int4x4Start = 34;
constexpr std::array<std::uint32_t, 16> s_multipliers = [] {
    std::array<std::uint32_t, 16> multipliers{};
    for (std::size_t k = 0; k < 16; ++k) multipliers[k] = Vestrel::Mathematics::HashConstantPool[s_int4x4Start + k];
    return multipliers;
}();
constexpr std::uint32_t s_addend = Vestrel::Mathematics::HashConstantPool[s_int4x4Start + 16];

void SixteenMultiplyAdds(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    std::vector<std::uint32_t> out(Matrices);
    Vestrel::Bench::ComputeEach(state, out, [&](std::size_t i) {
        std::uint32_t hash = s_addend;
        for (std::size_t k = 0; k < 16; ++k) hash += static_cast<std::uint32_t>(in.dividends[16 * i + k]) * s_multipliers[k];
        return hash;
    });
    state.counters["ns_per_matrix"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

BENCHMARK(Int4x4Divide);
BENCHMARK(SixteenLaneDivides);
BENCHMARK(Int4x4Hash);
BENCHMARK(SixteenMultiplyAdds);

}  // namespace
