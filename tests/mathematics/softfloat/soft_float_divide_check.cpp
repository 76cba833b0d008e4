// Long check, not part of the regular test run: SoftFloat / against the
// processor's single-precision divide under round-toward-zero (through the
// exact rule of soft_float_exact_rule.h; every NaN result expected as the
// canonical NaN) on 2^30 pairs from eight operand distributions. Prints the
// pairs and mismatches of each distribution, the first few mismatches and the
// time taken; exits non-zero when there is any mismatch.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "mathematics/softfloat/soft_float.h"
#include "tests/mathematics/softfloat/processor_oracle.h"
#include "tests/mathematics/softfloat/soft_float_exact_rule.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace {

using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::RandomBits;

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// A normal pattern with a random sign, the given field and fraction.
std::uint32_t WithField(RandomBits& random, std::uint32_t field, std::uint32_t fraction) {
    // The mask stops a fraction that has run past 23 bits from reaching the exponent, and the
    // clamp keeps out the fields of subnormals, infinities and NaNs.
    return (random.Next32() & 0x80000000u) | (std::clamp(field, 1u, 254u) << 23) | (fraction & 0x7FFFFFu);
}

// A pair whose result field, e(a) - e(b) + 126 (one more when the dividend's
// significand is not below the divisor's), is in [low, high].
Pair WithResultField(RandomBits& random, int low, int high) {
    // The offset is the difference of the two exponent fields, e(a) - e(b).
    const int offset = static_cast<int>(random.Between(0, static_cast<std::uint32_t>(high - low))) + low - 126;
    // These bounds keep both fields within 1..254, so the clamp in WithField leaves them alone.
    // For offset -150 the divisor's field runs from 151 to 254 and the dividend's from 1 to 104.
    const int lowest = std::max(1, 1 - offset);
    const int highest = std::min(254, 254 - offset);
    const auto divisorField = random.Between(static_cast<std::uint32_t>(lowest), static_cast<std::uint32_t>(highest));
    const auto dividendField = static_cast<std::uint32_t>(static_cast<int>(divisorField) + offset);
    return {WithField(random, dividendField, random.Next32()), WithField(random, divisorField, random.Next32())};
}

struct Distribution {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing, which
    // also lets the table be constexpr.
    Pair (*next)(RandomBits&);
};

constexpr std::array<Distribution, 8> Distributions{{
    {"normal, every exponent, both signs",
     [](RandomBits& r) { return Pair{r.FiniteWithExponent(1, 254), r.FiniteWithExponent(1, 254)}; }},
    {"near-equal significands",
     [](RandomBits& r) {
         // The divisor's fraction lies within spread steps of the dividend's, on either side:
         // spread 4 gives -4 to +4. This crosses the point where the dividend's significand drops
         // below the divisor's, which decides both the result's exponent and whether
         // ExpectedQuotient clears the lowest bit.
         const std::uint32_t a = r.FiniteWithExponent(1, 254);
         const std::uint32_t spread = 1u << r.Between(0, 12);
         const std::uint32_t fraction = a + r.Between(0, 2 * spread) - spread;  // wraps within the 23 bits
         return Pair{a, WithField(r, r.Between(1, 254), fraction)};
     }},
    {"power-of-two significands",
     [](RandomBits& r) {
         const std::uint32_t keep = r.Between(0, 2);  // 0: dividend 2^23, 1: divisor 2^23, 2: both
         // Masking with 0xFF800000 clears the fraction and leaves sign and exponent, so the
         // significand becomes exactly 2^23.
         const std::uint32_t a = r.FiniteWithExponent(1, 254) & (keep != 1 ? 0xFF800000u : 0xFFFFFFFFu);
         const std::uint32_t b = r.FiniteWithExponent(1, 254) & (keep != 0 ? 0xFF800000u : 0xFFFFFFFFu);
         return Pair{a, b};
     }},
    {"subnormal results", [](RandomBits& r) { return WithResultField(r, -24, 1); }},
    {"overflow edge", [](RandomBits& r) { return WithResultField(r, 252, 256); }},
    {"underflow edges",
     [](RandomBits& r) { return (r.Next32() & 1u) != 0 ? WithResultField(r, -26, -21) : WithResultField(r, -1, 2); }},
    {"subnormal operands",
     [](RandomBits& r) {
         const std::uint32_t tiny = r.FiniteWithExponent(0, 0);
         const std::uint32_t any = r.FiniteWithExponent(0, 254);
         // The coin flip puts the operand with exponent field 0 on either side of the division.
         return (r.Next32() & 1u) != 0 ? Pair{tiny, any} : Pair{any, tiny};
     }},
    {"random bits (zeros, infinities and NaNs too)", [](RandomBits& r) { return Pair{r.Next32(), r.Next32()}; }},
}};

std::uint32_t Expected(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t quotient = Vestrel::Mathematics::Testing::ExpectedQuotient(a, b);
    // A magnitude above the infinity pattern is a NaN. Its sign and payload are the processor's
    // own choice, so it is replaced before the bitwise comparison.
    return (quotient & 0x7FFFFFFFu) > 0x7F800000u ? SoftFloat::RawNaN : quotient;
}

}  // namespace

// Workers take chunks from one shared counter until none are left, and the totals are read only
// after every thread has joined.
int main() {
    // A chunk is the unit of both work and seeding, so the pairs tested don't depend on the number
    // of threads.
    constexpr std::uint64_t ChunkPairs = std::uint64_t{1} << 20;
    constexpr std::uint64_t ChunksPerDistribution = 128;  // 2^27 pairs each, 2^30 in all
    constexpr std::uint64_t Chunks = ChunksPerDistribution * Distributions.size();
    // hardware_concurrency may return 0 when the count is unknown; at least one thread must run.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<std::uint64_t> next{0};
    std::array<std::atomic<std::uint64_t>, Distributions.size()> mismatches{};
    std::atomic<std::uint64_t> printed{0};
    std::atomic<bool> roundingSet{true};
    std::mutex printLock;

    auto work = [&] {
        // The rounding mode belongs to the thread.
        const Vestrel::Mathematics::Testing::RoundTowardZeroScope towardZero;
        // The scope object has to live as long as the worker's loop, because the expected
        // quotients are computed in this thread under its rounding mode.
        if (!towardZero.Active()) {
            roundingSet = false;
            return;
        }
        // fetch_add hands each chunk number to one thread only. Every thread's last fetch goes
        // past the end, which just stops its loop.
        for (std::uint64_t chunk; (chunk = next.fetch_add(1)) < Chunks;) {
            // Taking the remainder interleaves the distributions: chunks 0, 8, 16 and so on go to
            // the first, 128 chunks for each.
            const std::size_t index = chunk % Distributions.size();
            const Distribution& distribution = Distributions[index];
            // The seed depends on the chunk alone, so a mismatch comes up again on the next run
            // whichever thread draws it.
            RandomBits random(0xD1F1DE00u + chunk);
            for (std::uint64_t i = 0; i < ChunkPairs; ++i) {
                const auto [a, b] = distribution.next(random);
                const std::uint32_t actual = (SoftFloat::FromRaw(a) / SoftFloat::FromRaw(b)).RawValue();
                const std::uint32_t expected = Expected(a, b);
                if (actual == expected) continue;
                mismatches[index].fetch_add(1);
                // The count is shared by all distributions and threads, so at most ten mismatches
                // are printed in total. It is raised before locking, so later ones never wait for
                // the lock.
                if (printed.fetch_add(1) < 10) {
                    const std::lock_guard<std::mutex> lock(printLock);
                    std::printf("%s: 0x%08" PRIX32 " / 0x%08" PRIX32 " = 0x%08" PRIX32 ", processor 0x%08" PRIX32 "\n",
                                distribution.name, a, b, actual, expected);
                }
            }
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    // One failed thread is enough to fail the run. Without this test, a run in which no thread
    // could switch modes would compare nothing and report zero mismatches.
    if (!roundingSet) {
        std::printf("could not switch the processor to round-toward-zero\n");
        return 1;
    }
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < Distributions.size(); ++i) {
        std::printf("%-46s %" PRIu64 " pairs, %" PRIu64 " mismatches\n", Distributions[i].name,
                    ChunksPerDistribution * ChunkPairs, mismatches[i].load());
        total += mismatches[i].load();
    }
    std::printf("/ over %" PRIu64 " pairs on %u threads in %.1f s: %" PRIu64 " mismatches\n", Chunks * ChunkPairs,
                threads, elapsed.count(), total);
    return total == 0 ? 0 : 1;
}
