// Int4: four signed 32-bit lanes x, y, z, w, with wrapping arithmetic.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class Int4 : public VectorStorage4<Int4>, public IntegerVectorOperators<Int4>, public Swizzles4<Int4> {
public:
    using VectorStorage4::VectorStorage4;

    static constexpr std::string_view TextPattern = "Int4({0}, {1}, {2}, {3})";

    constexpr Int4() = default;
    explicit constexpr Int4(bool v) : VectorStorage4(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int4(Bool4 v);
    explicit constexpr Int4(std::uint32_t v) : VectorStorage4(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int4(UInt4 v);
    explicit constexpr Int4(SoftFloat v) : VectorStorage4(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int4(Float4 v);
    Int4(float) = delete;
    Int4(double) = delete;

    constexpr Int4(const Int4&) = default;
    // Only a variable can be assigned: v.wzyx() = ... does not compile.
    constexpr Int4& operator=(const Int4&) & = default;
};

}  // namespace Vestrel::Mathematics
