// Math::Hash and Math::HashWide of the twelve vector types: integer
// arithmetic on the lanes' bit patterns with fixed per-type constants, so
// every platform computes the same values. Each type's GetHashCode is its
// Math::Hash read as a signed int.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

// A number vector: Hash is the sum of each lane's bits times its multiplier,
// plus the addend; lane i of HashWide is lane i's bits times its wide
// multiplier plus the wide addend. All of it wraps modulo 2^32.
template <int N>
struct NumberHashConstants {
    std::array<std::uint32_t, N> multipliers;
    std::uint32_t addend;
    std::array<std::uint32_t, N> wideMultipliers;
    std::uint32_t wideAddend;
};

// A bool vector multiplies nothing: each lane picks its constant for false
// or for true. Hash is the sum of the picked constants, lane i of HashWide
// is lane i's pick.
template <int N>
struct BoolHashConstants {
    std::array<std::uint32_t, N> whenFalse;
    std::array<std::uint32_t, N> whenTrue;
    std::array<std::uint32_t, N> wideWhenFalse;
    std::array<std::uint32_t, N> wideWhenTrue;
};

// clang-format off
constexpr NumberHashConstants<2> HashConstantsOf(std::type_identity<Float2>) {
    return {{0xFA3A3285u, 0xAD55999Du}, 0xDCDD5341u, {0x94DDD769u, 0xA1E92D39u}, 0x4583C801u};
}
constexpr NumberHashConstants<3> HashConstantsOf(std::type_identity<Float3>) {
    return {{0x9B13B92Du, 0x4ABF0813u, 0x86068063u}, 0xD75513F9u, {0x5AB3E8CDu, 0x676E8407u, 0xB36DE767u}, 0x6FCA387Du};
}
constexpr NumberHashConstants<4> HashConstantsOf(std::type_identity<Float4>) {
    return {{0xE69626FFu, 0xBD010EEBu, 0x9CEDE1D1u, 0x43BE0B51u}, 0xAF836EE1u,
            {0xB130C137u, 0x54834775u, 0x7C022221u, 0xA2D00EDFu}, 0xA8977779u};
}
constexpr NumberHashConstants<2> HashConstantsOf(std::type_identity<Int2>) {
    return {{0x83B58237u, 0x833E3E29u}, 0xA9D919BFu, {0xC3EC1D97u, 0xB8B208C7u}, 0x5D3ED947u};
}
constexpr NumberHashConstants<3> HashConstantsOf(std::type_identity<Int3>) {
    return {{0x4C7F6DD1u, 0x4822A3E9u, 0xAAC3C25Du}, 0xD21D0945u, {0x88FCAB2Du, 0x614DA60Du, 0x5BA2C50Bu}, 0x8C455ACBu};
}
constexpr NumberHashConstants<4> HashConstantsOf(std::type_identity<Int4>) {
    return {{0x6E050B01u, 0x750FDBF5u, 0x7F3DD499u, 0x52EAAEBBu}, 0x4599C793u,
            {0x83B5E729u, 0xC267163Fu, 0x67BC9149u, 0xAD7C5EC1u}, 0x822A7D6Du};
}
constexpr NumberHashConstants<2> HashConstantsOf(std::type_identity<UInt2>) {
    return {{0x4473BBB1u, 0xCBA11D5Fu}, 0x685835CFu, {0xC3D32AE1u, 0xB966942Fu}, 0xFE9856B3u};
}
constexpr NumberHashConstants<3> HashConstantsOf(std::type_identity<UInt3>) {
    return {{0xCD266C89u, 0xF1852A33u, 0x77E35E77u}, 0x863E3729u, {0xE191B035u, 0x68586FAFu, 0xD4DFF6D3u}, 0xCB634F4Du};
}
constexpr NumberHashConstants<4> HashConstantsOf(std::type_identity<UInt4>) {
    return {{0xB492BF15u, 0xD37220E3u, 0x7AA2C2BDu, 0xE16BC89Du}, 0x7AA07CD3u,
            {0xAF642BA9u, 0xA8F2213Bu, 0x9F3FDC37u, 0xAC60D0C3u}, 0x9263662Fu};
}
// Several of these repeat constants of the number vectors; that is how the
// tables are.
constexpr BoolHashConstants<2> HashConstantsOf(std::type_identity<Bool2>) {
    return {{0x90A285BBu, 0x5D19E1D5u}, {0xFAAF07DDu, 0x625C45BDu},
            {0xC9F27FCBu, 0x6D2523B1u}, {0x6E2BF6A9u, 0xCC74B3B7u}};
}
constexpr BoolHashConstants<3> HashConstantsOf(std::type_identity<Bool3>) {
    return {{0xA1E92D39u, 0x4583C801u, 0x9536A0F5u}, {0xAF816615u, 0x9AF8D62Du, 0xE3600729u},
            {0x5F17300Du, 0x670D6809u, 0x7AF32C49u}, {0xAE131389u, 0x5D1B165Bu, 0x87096CD7u}};
}
constexpr BoolHashConstants<4> HashConstantsOf(std::type_identity<Bool4>) {
    return {{0x5FFF6B19u, 0x5E6CBF3Bu, 0xB546F2A5u, 0xBBCF63E7u}, {0xC53F4755u, 0x6985C229u, 0xE133B0B3u, 0xC3E0A3B9u},
            {0xFE31134Fu, 0x712A34D7u, 0x9D77A59Bu, 0x4942CA39u}, {0xB40EC62Du, 0x565ED63Fu, 0x93C30C2Bu, 0xDCAF0351u}};
}
// clang-format on

// The 32 bits a number lane enters the hash with: a SoftFloat's pattern as
// stored (no canonical -0 or NaN), an int's two's complement bits.
constexpr std::uint32_t HashBits(SoftFloat lane) { return lane.RawValue(); }
constexpr std::uint32_t HashBits(std::int32_t lane) { return static_cast<std::uint32_t>(lane); }
constexpr std::uint32_t HashBits(std::uint32_t lane) { return lane; }

namespace Math {

template <Vector V>
constexpr std::uint32_t Hash(const V& v) {
    constexpr auto constants = HashConstantsOf(std::type_identity<V>{});
    return [&]<int... I>(std::integer_sequence<int, I...>) -> std::uint32_t {
        if constexpr (BoolVector<V>) {
            return ((Lane<I>(v) ? constants.whenTrue[I] : constants.whenFalse[I]) + ...);
        } else {
            return ((HashBits(Lane<I>(v)) * constants.multipliers[I]) + ... + constants.addend);
        }
    }(std::make_integer_sequence<int, LaneCount<V>>{});
}

// One hash per lane, each depending on that lane alone.
template <Vector V>
constexpr VectorOf<std::uint32_t, LaneCount<V>> HashWide(const V& v) {
    constexpr auto constants = HashConstantsOf(std::type_identity<V>{});
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        if constexpr (BoolVector<V>) {
            return VectorOf<std::uint32_t, LaneCount<V>>{
                (Lane<I>(v) ? constants.wideWhenTrue[I] : constants.wideWhenFalse[I])...};
        } else {
            return VectorOf<std::uint32_t, LaneCount<V>>{
                (HashBits(Lane<I>(v)) * constants.wideMultipliers[I] + constants.wideAddend)...};
        }
    }(std::make_integer_sequence<int, LaneCount<V>>{});
}

}  // namespace Math

}  // namespace Vestrel::Mathematics
