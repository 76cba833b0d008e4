// Long check, not part of the regular test run: the four-lane +, - and *
// against the scalar operators, lane by lane, on 10^9 random lane sets
// (four_lane_operands.h; ten times the sets of the regular test, from other
// seeds). Prints the number of mismatches and the first few; exits non-zero
// when there is any.
#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/mathematics/vectors/four_lane_operands.h"

namespace FourLaneTesting = Vestrel::Mathematics::FourLaneTesting;

int main() {
    constexpr std::uint64_t Chunks = 1000;
    constexpr std::uint64_t SetsPerChunk = 1'000'000;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex printLock;

    auto work = [&] {
        for (std::uint64_t chunk; (chunk = next.fetch_add(1)) < Chunks;) {
            // Seeds apart from the regular test's.
            FourLaneTesting::RandomBits random(0x4C4F4E47ull * 1'000'000 + chunk);
            for (std::uint64_t n = 0; n < SetsPerChunk; ++n) {
                const int found = FourLaneTesting::CheckLaneSet(
                    FourLaneTesting::DrawLaneSet(random), [&](std::uint32_t a, const char* op, std::uint32_t b,
                                                              std::size_t lane, std::uint32_t got, std::uint32_t want) {
                        if (mismatches.load() >= 10) return;
                        const std::lock_guard<std::mutex> lock(printLock);
                        std::printf("0x%08" PRIX32 " %s 0x%08" PRIX32 " in lane %zu: 0x%08" PRIX32
                                    ", the scalar operator 0x%08" PRIX32 "\n",
                                    a, op, b, lane, got, want);
                    });
                mismatches.fetch_add(static_cast<std::uint64_t>(found));
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();

    std::printf("Four-lane +, -, * over %" PRIu64 " lane sets: %" PRIu64 " mismatches\n", Chunks * SetsPerChunk,
                mismatches.load());
    return mismatches.load() == 0 ? 0 : 1;
}
