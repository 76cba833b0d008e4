// Float4: four SoftFloat lanes x, y, z, w: every lane operation is the SoftFloat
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

class Float4 : public VectorStorage4<Float4>, public FloatVectorOperators<Float4>, public Swizzles4<Float4> {
public:
    using VectorStorage4::VectorStorage4;

    static constexpr std::string_view TextPattern = "Float4({0}f, {1}f, {2}f, {3}f)";

    constexpr Float4() = default;
    explicit constexpr Float4(bool v) : VectorStorage4(ConvertLane<SoftFloat>(v)) {}
    explicit constexpr Float4(Bool4 v);
    constexpr Float4(std::int32_t v) : VectorStorage4(ConvertLane<SoftFloat>(v)) {}
    constexpr Float4(Int4 v);
    constexpr Float4(std::uint32_t v) : VectorStorage4(ConvertLane<SoftFloat>(v)) {}
    constexpr Float4(UInt4 v);
    Float4(float) = delete;
    Float4(double) = delete;

    constexpr Float4(const Float4&) = default;
    // Only a variable can be assigned: v.wzyx() = ... does not compile.
    constexpr Float4& operator=(const Float4&) & = default;
};

}  // namespace Vestrel::Mathematics
