// The four de Bruijn lookup tables of the integer bit operations, built at
// compile time from their multipliers. They belong to these bit operations
// alone; SoftFloat keeps its own, different leading-zero table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vestrel::Mathematics::Math::BitTables {

// Entry at index (2^k * multiplier mod 2^W) >> (W - log2 W) is the value
// valueOf(k), for k = 0 .. W-1; every index is reached by exactly one k.
template <typename Word, std::size_t Width, typename ValueOf>
constexpr std::array<std::int32_t, Width> MakeDeBruijnTable(Word multiplier, std::uint32_t indexShift,
                                                            Word (*isolatedBit)(std::uint32_t k),
                                                            ValueOf valueOf) {
    std::array<std::int32_t, Width> table{};
    for (auto& entry : table) {
        entry = -1;
    }
    for (std::uint32_t k = 0; k < Width; ++k) {
        const auto index = static_cast<std::size_t>(static_cast<Word>(isolatedBit(k) * multiplier) >> indexShift);
        table[index] = valueOf(k);
    }
    return table;
}

constexpr std::uint32_t NextPowerOfTwo32(std::uint32_t k) {
    // 2^(k+1) mod 2^32: k = 31 wraps to 0.
    return k == 31 ? 0u : (1u << (k + 1));
}
constexpr std::uint32_t PowerOfTwo32(std::uint32_t k) { return 1u << k; }
constexpr std::uint64_t PowerOfTwo64(std::uint32_t k) { return std::uint64_t{1} << k; }

constexpr std::uint32_t DeBruijnLeading32 = 0x076BE629u;
constexpr std::uint64_t DeBruijnLeading64 = 0x07EDD5E59A4E28C2ull;
constexpr std::uint32_t DeBruijnTrailing32 = 0x0EF96A62u;
constexpr std::uint64_t DeBruijnTrailing64 = 0x045FBAC7992A70DAull;

// Leading-zero count of a smeared 32-bit value v = 2^(k+1) - 1, looked up by v + 1.
inline constexpr std::array<std::int32_t, 32> s_debruijn32 = MakeDeBruijnTable<std::uint32_t, 32>(
    DeBruijnLeading32, 27, NextPowerOfTwo32, [](std::uint32_t k) { return static_cast<std::int32_t>(31 - k); });

// Index of an isolated bit 2^k of a 64-bit value.
inline constexpr std::array<std::int32_t, 64> s_debruijn64 = MakeDeBruijnTable<std::uint64_t, 64>(
    DeBruijnLeading64, 58, PowerOfTwo64, [](std::uint32_t k) { return static_cast<std::int32_t>(k); });

// Index of the lowest set bit 2^k of a 32-bit value.
inline constexpr std::array<std::int32_t, 32> s_debruijnCtz32 = MakeDeBruijnTable<std::uint32_t, 32>(
    DeBruijnTrailing32, 27, PowerOfTwo32, [](std::uint32_t k) { return static_cast<std::int32_t>(k); });

// Index of the lowest set bit 2^k of a 64-bit value.
inline constexpr std::array<std::int32_t, 64> s_debruijnCtz64 = MakeDeBruijnTable<std::uint64_t, 64>(
    DeBruijnTrailing64, 58, PowerOfTwo64, [](std::uint32_t k) { return static_cast<std::int32_t>(k); });

// Every index must be reached (no -1 left), and the first entries are pinned.
template <std::size_t Width>
constexpr bool IsTable(const std::array<std::int32_t, Width>& table, std::array<std::int32_t, 8> firstEntries) {
    for (std::int32_t entry : table) {
        if (entry < 0) {
            return false;
        }
    }
    for (std::size_t i = 0; i < firstEntries.size(); ++i) {
        if (table[i] != firstEntries[i]) {
            return false;
        }
    }
    return true;
}
static_assert(IsTable(s_debruijn32, {0, 31, 9, 30, 3, 8, 13, 29}));
static_assert(IsTable(s_debruijn64, {63, 0, 58, 1, 59, 47, 53, 2}));
static_assert(IsTable(s_debruijnCtz32, {31, 0, 27, 1, 28, 13, 23, 2}));
static_assert(IsTable(s_debruijnCtz64, {63, 0, 1, 52, 2, 6, 53, 26}));

}  // namespace Vestrel::Mathematics::Math::BitTables
