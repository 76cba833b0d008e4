// Int2: two signed 32-bit lanes x, y, with wrapping arithmetic.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class Int2 : public VectorStorage2<Int2>, public IntegerVectorOperators<Int2>, public Swizzles2<Int2> {
public:
    using VectorStorage2::VectorStorage2;

    static constexpr std::string_view TextPattern = "Int2({0}, {1})";

    constexpr Int2() = default;
    explicit constexpr Int2(bool v) : VectorStorage2(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int2(Bool2 v);
    explicit constexpr Int2(std::uint32_t v) : VectorStorage2(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int2(UInt2 v);
    explicit constexpr Int2(SoftFloat v) : VectorStorage2(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int2(Float2 v);
    Int2(float) = delete;
    Int2(double) = delete;

    constexpr Int2(const Int2&) = default;
    // Only a variable can be assigned: v.yx() = ... does not compile.
    constexpr Int2& operator=(const Int2&) & = default;
};

}  // namespace Vestrel::Mathematics
