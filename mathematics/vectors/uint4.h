// UInt4: four unsigned 32-bit lanes x, y, z, w, with wrapping arithmetic.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class UInt4 : public VectorStorage4<UInt4>, public IntegerVectorOperators<UInt4>, public Swizzles4<UInt4> {
public:
    using VectorStorage4::VectorStorage4;

    static constexpr std::string_view TextPattern = "UInt4({0}, {1}, {2}, {3})";

    constexpr UInt4() = default;
    explicit constexpr UInt4(bool v) : VectorStorage4(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt4(Bool4 v);
    explicit constexpr UInt4(std::int32_t v) : VectorStorage4(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt4(Int4 v);
    explicit constexpr UInt4(SoftFloat v) : VectorStorage4(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt4(Float4 v);
    UInt4(float) = delete;
    UInt4(double) = delete;

    constexpr UInt4(const UInt4&) = default;
    // Only a variable can be assigned: v.wzyx() = ... does not compile.
    constexpr UInt4& operator=(const UInt4&) & = default;
};

}  // namespace Vestrel::Mathematics
