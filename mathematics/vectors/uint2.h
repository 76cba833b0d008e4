// UInt2: two unsigned 32-bit lanes x, y, with wrapping arithmetic.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class UInt2 : public VectorStorage2<UInt2>, public IntegerVectorOperators<UInt2>, public Swizzles2<UInt2> {
public:
    using VectorStorage2::VectorStorage2;

    static constexpr std::string_view TextPattern = "UInt2({0}, {1})";

    constexpr UInt2() = default;
    explicit constexpr UInt2(bool v) : VectorStorage2(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt2(Bool2 v);
    explicit constexpr UInt2(std::int32_t v) : VectorStorage2(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt2(Int2 v);
    explicit constexpr UInt2(SoftFloat v) : VectorStorage2(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt2(Float2 v);
    UInt2(float) = delete;
    UInt2(double) = delete;

    constexpr UInt2(const UInt2&) = default;
    // Only a variable can be assigned: v.yx() = ... does not compile.
    constexpr UInt2& operator=(const UInt2&) & = default;
};

}  // namespace Vestrel::Mathematics
