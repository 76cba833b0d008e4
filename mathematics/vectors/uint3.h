// UInt3: three unsigned 32-bit lanes x, y, z, with wrapping arithmetic.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class UInt3 : public VectorStorage3<UInt3>, public IntegerVectorOperators<UInt3>, public Swizzles3<UInt3> {
public:
    using VectorStorage3::VectorStorage3;

    static constexpr std::string_view TextPattern = "UInt3({0}, {1}, {2})";

    constexpr UInt3() = default;
    explicit constexpr UInt3(bool v) : VectorStorage3(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt3(Bool3 v);
    explicit constexpr UInt3(std::int32_t v) : VectorStorage3(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt3(Int3 v);
    explicit constexpr UInt3(SoftFloat v) : VectorStorage3(ConvertLane<std::uint32_t>(v)) {}
    explicit constexpr UInt3(Float3 v);
    UInt3(float) = delete;
    UInt3(double) = delete;

    constexpr UInt3(const UInt3&) = default;
    // Only a variable can be assigned: v.zyx() = ... does not compile.
    constexpr UInt3& operator=(const UInt3&) & = default;
};

}  // namespace Vestrel::Mathematics
