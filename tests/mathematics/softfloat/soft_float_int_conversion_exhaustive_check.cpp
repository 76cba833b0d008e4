// Long check, run by hand (not part of the regular test run): the int
// conversion against the processor's int-to-float under round-toward-zero on
// all 2^32 inputs, and the conversion back against a truncating cast on every
// pattern below 2^31 in magnitude. Prints the mismatch counts and exits
// non-zero on any. Built with -frounding-math.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "mathematics/softfloat/soft_float.h"
#include "tests/mathematics/softfloat/processor_oracle.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace {

using Vestrel::Mathematics::SoftFloat;
namespace Testing = Vestrel::Mathematics::Testing;

// Runs check(first, last) over [0, 2^32) split across the threads, each under
// round-toward-zero, and returns the summed mismatch count.
template <class Check>
std::uint64_t OverAllPatterns(unsigned threads, Check check) {
    std::atomic<std::uint64_t> mismatches{0};
    std::atomic<bool> modeFailed{false};
    std::vector<std::thread> workers;
    const std::uint64_t total = std::uint64_t{1} << 32;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const Testing::RoundTowardZeroScope towardZero;
            if (!towardZero.Active()) {
                modeFailed = true;
                return;
            }
            const std::uint64_t first = total * t / threads;
            const std::uint64_t last = total * (t + 1) / threads;
            mismatches += check(first, last);
        });
    }
    for (std::thread& worker : workers) worker.join();
    if (modeFailed) {
        std::puts("could not switch the processor to round-toward-zero");
        return total;
    }
    return mismatches;
}

}  // namespace

int main() {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);

    const std::uint64_t fromInt = OverAllPatterns(threads, [](std::uint64_t first, std::uint64_t last) {
        std::uint64_t bad = 0;
        for (std::uint64_t i = first; i < last; ++i) {
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(i));
            const std::uint32_t got = SoftFloat(value).RawValue();
            const std::uint32_t want = Testing::ToBits(Testing::ProcessorFromInt(value));
            if (got != want && ++bad <= 3) std::printf("SoftFloat(%d): 0x%08X, processor 0x%08X\n", value, got, want);
        }
        return bad;
    });
    std::printf("int to SoftFloat, all 2^32 inputs: %llu mismatches\n", static_cast<unsigned long long>(fromInt));

    const std::uint64_t toInt = OverAllPatterns(threads, [](std::uint64_t first, std::uint64_t last) {
        std::uint64_t bad = 0;
        for (std::uint64_t i = first; i < last; ++i) {
            const auto raw = static_cast<std::uint32_t>(i);
            if ((raw & 0x7FFFFFFFu) >= 0x4F000000u && raw != 0xCF000000u) continue;  // |x| >= 2^31, but -2^31 fits
            const std::int32_t got = static_cast<std::int32_t>(SoftFloat::FromRaw(raw));
            const std::int32_t want = Testing::ProcessorTruncate(Testing::ToFloat(raw));
            if (got != want && ++bad <= 3) std::printf("int(0x%08X): %d, truncating cast %d\n", raw, got, want);
        }
        return bad;
    });
    std::printf("SoftFloat to int, every pattern below 2^31 in magnitude: %llu mismatches\n",
                static_cast<unsigned long long>(toInt));

    return fromInt == 0 && toInt == 0 ? 0 : 1;
}
