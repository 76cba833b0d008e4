// What every vector test compares with: the raw bits of each lane. `==` of a
// vector is a Bool vector, so EXPECT_EQ cannot compare vectors; instead
//   EXPECT_THAT(actual, SameBits(expected))
// compares every lane's stored bits (a SoftFloat's pattern, an int's two's
// complement, a Bool lane's byte), and failures print lanes in hex.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string_view>
#include <utility>

#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

template <Vector V>
using LaneBitArray = std::array<std::uint32_t, LaneCount<V>>;

// The stored bits of every lane, x first.
template <Vector V>
constexpr LaneBitArray<V> LaneBits(const V& v) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return LaneBitArray<V>{[](auto field) -> std::uint32_t {
            if constexpr (std::is_same_v<decltype(field), SoftFloat>) return field.RawValue();
            else return static_cast<std::uint32_t>(field);
        }(LaneField<I>(v))...};
    }(std::make_integer_sequence<int, LaneCount<V>>{});
}

// The vector whose lanes hold exactly these bits (a Bool lane takes the low
// byte).
template <Vector V>
constexpr V FromBits(const LaneBitArray<V>& bits) {
    V v;
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((LaneField<I>(v) = [](std::uint32_t b) {
              using Field = std::remove_cvref_t<decltype(LaneField<0>(v))>;
              if constexpr (std::is_same_v<Field, SoftFloat>) return SoftFloat::FromRaw(b);
              else return static_cast<Field>(b);
          }(bits[I])),
         ...);
    }(std::make_integer_sequence<int, LaneCount<V>>{});
    return v;
}

// "Float4", from the type's text pattern.
template <Vector V>
constexpr std::string_view TypeName() {
    return V::TextPattern.substr(0, V::TextPattern.find('('));
}

// Found by GoogleTest through argument-dependent lookup: Float2(0x3F800000, 0x80000000).
template <Vector V>
void PrintTo(const V& v, std::ostream* os) {
    *os << TypeName<V>() << '(';
    const auto bits = LaneBits(v);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        *os << (i == 0 ? "" : ", ") << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0')
            << bits[i] << std::dec << std::nouppercase << std::setfill(' ');
    }
    *os << ')';
}

namespace Testing {

template <Vector V>
class SameBitsMatcher {
public:
    using is_gtest_matcher = void;

    explicit SameBitsMatcher(V expected) : expected_(expected) {}

    bool MatchAndExplain(const V& actual, std::ostream* os) const {
        const auto want = LaneBits(expected_);
        const auto got = LaneBits(actual);
        bool same = true;
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (want[i] == got[i]) continue;
            if (os != nullptr) *os << (same ? "lane " : ", ") << "xyzw"[i];
            same = false;
        }
        if (!same && os != nullptr) *os << " differ";
        return same;
    }
    void DescribeTo(std::ostream* os) const {
        *os << "has the lane bits of ";
        PrintTo(expected_, os);
    }
    void DescribeNegationTo(std::ostream* os) const {
        *os << "does not have the lane bits of ";
        PrintTo(expected_, os);
    }

private:
    V expected_;
};

// Matches a vector of type V whose lanes hold the same bits as expected.
template <Vector V>
SameBitsMatcher<V> SameBits(V expected) {
    return SameBitsMatcher<V>(expected);
}

// Matches a vector whose lanes hold these bits, x first.
template <Vector V>
SameBitsMatcher<V> HasBits(const LaneBitArray<V>& bits) {
    return SameBitsMatcher<V>(FromBits<V>(bits));
}

// Shorthands for building expectations from lane values.
inline SoftFloat Raw(std::uint32_t bits) { return SoftFloat::FromRaw(bits); }
inline SoftFloat F(std::int32_t value) { return SoftFloat(value); }

}  // namespace Testing
}  // namespace Vestrel::Mathematics
