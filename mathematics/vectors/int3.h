// Int3: three signed 32-bit lanes x, y, z, with wrapping arithmetic.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class Int3 : public VectorStorage3<Int3>, public IntegerVectorOperators<Int3>, public Swizzles3<Int3> {
public:
    using VectorStorage3::VectorStorage3;

    static constexpr std::string_view TextPattern = "Int3({0}, {1}, {2})";

    constexpr Int3() = default;
    explicit constexpr Int3(bool v) : VectorStorage3(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int3(Bool3 v);
    explicit constexpr Int3(std::uint32_t v) : VectorStorage3(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int3(UInt3 v);
    explicit constexpr Int3(SoftFloat v) : VectorStorage3(ConvertLane<std::int32_t>(v)) {}
    explicit constexpr Int3(Float3 v);
    Int3(float) = delete;
    Int3(double) = delete;

    constexpr Int3(const Int3&) = default;
    // Only a variable can be assigned: v.zyx() = ... does not compile.
    constexpr Int3& operator=(const Int3&) & = default;
};

}  // namespace Vestrel::Mathematics
