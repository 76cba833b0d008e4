// The lane-wise check of the Math function tests: a table of awkward values
// of each lane type is run through every lane of every vector width, and each
// result lane must have exactly the bits of the scalar function of the same
// lanes. One generic callable serves both sides, since the scalar and vector
// overloads of a Math family share their name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Testing {

template <class Lane>
const std::vector<Lane>& AwkwardValues();

template <>
inline const std::vector<SoftFloat>& AwkwardValues<SoftFloat>() {
    static const std::vector<SoftFloat> values = [] {
        std::vector<SoftFloat> built;
        for (std::uint32_t raw : {
                 0x00000000u, 0x80000000u,  // +0, -0
                 0x3F800000u, 0xBF800000u, 0x3F000000u, 0xBFA00000u, 0x3FC00000u, 0x40490FDBu,
                 0x40400000u, 0x42C80000u, 0x4B800000u, 0x4B800001u, 0xCB7FFFFFu, 0x1E3CE508u,
                 0x00000001u, 0x807FFFFFu, 0x00800000u,  // subnormals, the smallest normal
                 0x7F7FFFFFu, 0xFF7FFFFFu, 0x7F800000u, 0xFF800000u,  // extremes, infinities
                 0xFFC00000u, 0x7FC00001u, 0x7F800001u, 0xFFFFFFFFu,  // NaNs of both signs and payloads
                 0x3F7FFFFFu, 0x3F800001u, 0xC0A00000u, 0x3DCCCCCDu, 0x4E000000u, 0xC2FE0000u}) {
            built.push_back(SoftFloat::FromRaw(raw));
        }
        return built;
    }();
    return values;
}

template <>
inline const std::vector<std::int32_t>& AwkwardValues<std::int32_t>() {
    static const std::vector<std::int32_t> values = {
        0, 1, -1, 2, 3, -2, 5, -5, 6, 7, 255, 65536, 0x40000000, 0x40000001, INT32_MAX, INT32_MIN, INT32_MIN + 1,
        0x12345678, -0x12345678, 0x00FF00FF, 31, 32, 33,
    };
    return values;
}

template <>
inline const std::vector<std::uint32_t>& AwkwardValues<std::uint32_t>() {
    static const std::vector<std::uint32_t> values = {
        0u, 1u, 2u, 3u, 5u, 0xFFFFFFFFu, 0x80000000u, 0x80000001u, 0x7FFFFFFFu, 0x40000001u, 65536u, 0x0000FFFFu,
        0xDEADBEEFu, 0x12345678u, 31u, 32u, 33u,
    };
    return values;
}

template <>
inline const std::vector<bool>& AwkwardValues<bool>() {
    static const std::vector<bool> values = {false, true, true, false, false};
    return values;
}

inline std::uint64_t Comparable(SoftFloat x) { return x.RawValue(); }
inline std::uint64_t Comparable(std::int32_t x) { return static_cast<std::uint32_t>(x); }
inline std::uint64_t Comparable(std::uint32_t x) { return x; }
inline std::uint64_t Comparable(bool x) { return x ? 1u : 0u; }

// The value of argument `argument` in lane `lane` of row `row`: each argument
// walks the table at its own stride, so every value reaches every lane and
// meets many partners.
template <class Lane>
Lane ValueAt(std::size_t row, int lane, std::size_t argument) {
    const auto& values = AwkwardValues<Lane>();
    return values[(row + static_cast<std::size_t>(lane) * 5 + argument * 11) % values.size()];
}

template <int N, class Lane>
VectorOf<Lane, N> VectorAt(std::size_t row, std::size_t argument) {
    VectorOf<Lane, N> v;
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (SetLane<I>(v, ValueAt<Lane>(row, I, argument)), ...);
    }(std::make_integer_sequence<int, N>{});
    return v;
}

// Lane I of the vector result against f of the scalars of lane I.
template <int I, class... Lanes, class Result, class F, std::size_t... A>
void ExpectLane(const char* name, int width, std::size_t row, const Result& result, F& f, std::index_sequence<A...>) {
    EXPECT_EQ(Comparable(Lane<I>(result)), Comparable(f(ValueAt<Lanes>(row, I, A)...)))
        << name << " width " << width << " row " << row << " lane " << I;
}

template <int N, class... Lanes, class F>
void ExpectLaneWiseAtWidth(const char* name, F f) {
    const std::size_t rows = std::max({AwkwardValues<Lanes>().size()...}) * 2;
    const auto arguments = std::index_sequence_for<Lanes...>{};
    for (std::size_t row = 0; row < rows; ++row) {
        const auto result = [&]<std::size_t... A>(std::index_sequence<A...>) {
            return f(VectorAt<N, Lanes>(row, A)...);
        }(arguments);
        [&]<int... I>(std::integer_sequence<int, I...>) {
            (ExpectLane<I, Lanes...>(name, N, row, result, f, arguments), ...);
        }(std::make_integer_sequence<int, N>{});
    }
}

// f called with vectors of lane types Lanes... (every width 2, 3, 4) equals
// f called with the scalars of each lane.
template <class... Lanes, class F>
void ExpectLaneWise(const char* name, F f) {
    ExpectLaneWiseAtWidth<2, Lanes...>(name, f);
    ExpectLaneWiseAtWidth<3, Lanes...>(name, f);
    ExpectLaneWiseAtWidth<4, Lanes...>(name, f);
}

}  // namespace Vestrel::Mathematics::Testing
