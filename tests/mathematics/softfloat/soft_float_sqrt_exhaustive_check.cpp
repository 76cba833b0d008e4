// Long check, not part of the regular test run: Sqrt against the processor's
// correctly rounded single-precision square root on all 2^32 patterns (every
// NaN result expected as the canonical 0xFFC00000). Prints the number of
// mismatches and the first few; exits non-zero when there is any.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "mathematics/softfloat/soft_float_math.h"

namespace {

using Vestrel::Mathematics::SoftFloat;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;

std::uint32_t Expected(std::uint32_t raw) {
    const auto root = std::bit_cast<std::uint32_t>(std::sqrt(std::bit_cast<float>(raw)));
    return (root & 0x7FFFFFFFu) > 0x7F800000u ? 0xFFC00000u : root;
}

}  // namespace

int main() {
    constexpr std::uint64_t Total = std::uint64_t{1} << 32;
    constexpr std::uint64_t Chunk = std::uint64_t{1} << 24;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex printLock;

    auto work = [&] {
        for (std::uint64_t start; (start = next.fetch_add(Chunk)) < Total;) {
            for (std::uint64_t wide = start; wide < start + Chunk; ++wide) {
                const auto raw = static_cast<std::uint32_t>(wide);
                const std::uint32_t actual = SoftFloatMath::Sqrt(SoftFloat::FromRaw(raw)).RawValue();
                const std::uint32_t expected = Expected(raw);
                if (actual != expected && mismatches.fetch_add(1) < 10) {
                    const std::lock_guard<std::mutex> lock(printLock);
                    std::printf("Sqrt(0x%08" PRIX32 ") = 0x%08" PRIX32 ", processor 0x%08" PRIX32 "\n", raw, actual,
                                expected);
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();

    std::printf("Sqrt over all 2^32 patterns: %" PRIu64 " mismatches\n", mismatches.load());
    return mismatches.load() == 0 ? 0 : 1;
}
