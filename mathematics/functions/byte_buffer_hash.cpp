// XXH32 over a byte buffer. Words are assembled from single bytes, so the
// result is the same on every host and for every starting address.
#include "mathematics/functions/byte_buffer_hash.h"

#include <bit>
#include <cstddef>

#include "core/errors.h"

namespace Vestrel::Mathematics::Math {

namespace {

// Input passes through up to three stages, 16-byte stripes over four accumulators, then whole
// words, then single bytes, before Avalanche mixes the result. The unsigned 32-bit arithmetic
// relies on wrapping modulo 2^32.
constexpr std::uint32_t Prime1 = 0x9E3779B1u;
constexpr std::uint32_t Prime2 = 0x85EBCA77u;
constexpr std::uint32_t Prime3 = 0xC2B2AE3Du;
constexpr std::uint32_t Prime4 = 0x27D4EB2Fu;
constexpr std::uint32_t Prime5 = 0x165667B1u;

// The byte at the lower address is the least significant.
std::uint32_t ReadLittleEndianWord(const unsigned char* bytes) {
    // Each byte is widened before shifting; otherwise it would promote to signed int, and 0x80 <<
    // 24 would not fit. Bytes 01 02 03 04 give 0x04030201.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint32_t StripeRound(std::uint32_t accumulator, std::uint32_t word) {
    return std::rotl(accumulator + word * Prime2, 13) * Prime1;
}

std::uint32_t Avalanche(std::uint32_t h) {
    // Multiplication carries only upward, so these shifts bring high bits down to affect low ones.
    h ^= h >> 15;
    h *= Prime2;
    h ^= h >> 13;
    h *= Prime3;
    h ^= h >> 16;
    return h;
}

}  // namespace

std::uint32_t Hash(const void* pBuffer, std::int32_t numBytes, std::uint32_t seed) {
    // This must precede the cast to size_t, which would turn -1 into a huge length.
    if (numBytes < 0) {
        throw Core::ArgumentException("numBytes");
    }
    const auto* bytes = static_cast<const unsigned char*>(pBuffer);
    const auto length = static_cast<std::size_t>(numBytes);
    const unsigned char* const end = length == 0 ? bytes : bytes + length;

    std::uint32_t h;
    if (length >= 16) {
        std::uint32_t acc1 = seed + Prime1 + Prime2;
        std::uint32_t acc2 = seed + Prime2;
        std::uint32_t acc3 = seed;
        std::uint32_t acc4 = seed - Prime1;
        // For 37 bytes the stripes cover 32, leaving one word and one single byte.
        const unsigned char* const stripesEnd = bytes + (length / 16) * 16;
        for (; bytes != stripesEnd; bytes += 16) {
            acc1 = StripeRound(acc1, ReadLittleEndianWord(bytes));
            acc2 = StripeRound(acc2, ReadLittleEndianWord(bytes + 4));
            acc3 = StripeRound(acc3, ReadLittleEndianWord(bytes + 8));
            acc4 = StripeRound(acc4, ReadLittleEndianWord(bytes + 12));
        }
        h = std::rotl(acc1, 1) + std::rotl(acc2, 7) + std::rotl(acc3, 12) + std::rotl(acc4, 18);
    } else {
        h = seed + Prime5;
    }
    // The full length is added, including bytes already consumed by stripes.
    h += static_cast<std::uint32_t>(numBytes);

    // Comparing the remaining distance avoids forming a pointer beyond the buffer's end.
    for (; end - bytes >= 4; bytes += 4) {
        h = std::rotl(h + ReadLittleEndianWord(bytes) * Prime3, 17) * Prime4;
    }
    // At most three bytes remain here.
    for (; bytes != end; ++bytes) {
        h = std::rotl(h + static_cast<std::uint32_t>(*bytes) * Prime5, 11) * Prime1;
    }
    return Avalanche(h);
}

}  // namespace Vestrel::Mathematics::Math
