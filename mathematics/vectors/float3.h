// Float3: three SoftFloat lanes x, y, z: every lane operation is the SoftFloat
// operation of the same name, so results are the same bits on every processor.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/float_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class Float3 : public VectorStorage3<Float3>, public FloatVectorOperators<Float3>, public Swizzles3<Float3> {
public:
    using VectorStorage3::VectorStorage3;

    static constexpr std::string_view TextPattern = "Float3({0}f, {1}f, {2}f)";

    constexpr Float3() = default;
    explicit constexpr Float3(bool v) : VectorStorage3(ConvertLane<SoftFloat>(v)) {}
    explicit constexpr Float3(Bool3 v);
    constexpr Float3(std::int32_t v) : VectorStorage3(ConvertLane<SoftFloat>(v)) {}
    constexpr Float3(Int3 v);
    // Float3 alone converts from uint and UInt3 only when asked to.
    explicit constexpr Float3(std::uint32_t v) : VectorStorage3(ConvertLane<SoftFloat>(v)) {}
    explicit constexpr Float3(UInt3 v);
    Float3(float) = delete;
    Float3(double) = delete;

    constexpr Float3(const Float3&) = default;
    // Only a variable can be assigned: v.zyx() = ... does not compile.
    constexpr Float3& operator=(const Float3&) & = default;
};

}  // namespace Vestrel::Mathematics
