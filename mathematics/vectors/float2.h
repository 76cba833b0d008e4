// Float2: two SoftFloat lanes x, y: every lane operation is the SoftFloat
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

class Float2 : public VectorStorage2<Float2>, public FloatVectorOperators<Float2>, public Swizzles2<Float2> {
public:
    using VectorStorage2::VectorStorage2;

    static constexpr std::string_view TextPattern = "Float2({0}f, {1}f)";

    constexpr Float2() = default;
    explicit constexpr Float2(bool v) : VectorStorage2(ConvertLane<SoftFloat>(v)) {}
    explicit constexpr Float2(Bool2 v);
    constexpr Float2(std::int32_t v) : VectorStorage2(ConvertLane<SoftFloat>(v)) {}
    constexpr Float2(Int2 v);
    constexpr Float2(std::uint32_t v) : VectorStorage2(ConvertLane<SoftFloat>(v)) {}
    constexpr Float2(UInt2 v);
    Float2(float) = delete;
    Float2(double) = delete;

    constexpr Float2(const Float2&) = default;
    // Only a variable can be assigned: v.yx() = ... does not compile.
    constexpr Float2& operator=(const Float2&) & = default;
};

}  // namespace Vestrel::Mathematics
