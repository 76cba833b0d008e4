// What the benchmarks share: the throughput loop over an output array and
// the time-per-item counter.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace Vestrel::Bench {

// Every iteration sets out[i] = result(i) for the whole array, then keeps the
// array from the optimiser.
template <class T, class Result>
void ComputeEach(benchmark::State& state, std::vector<T>& out, Result result) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = result(i);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

// The run's time per item, `items` being the items of one iteration; printed
// with its own unit ("4.2ns").
inline benchmark::Counter TimePerItem(double items) {
    return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace Vestrel::Bench
