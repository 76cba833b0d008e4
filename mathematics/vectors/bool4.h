// Bool4: four boolean lanes x, y, z, w, one byte each (0 false, 1 true).
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <string_view>

#include "mathematics/vectors/bool_vector_operators.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class Bool4 : public VectorStorage4<Bool4>, public BoolVectorOperators<Bool4>, public Swizzles4<Bool4> {
public:
    using VectorStorage4::VectorStorage4;

    static constexpr std::string_view TextPattern = "Bool4({0}, {1}, {2}, {3})";

    constexpr Bool4() = default;
    Bool4(float) = delete;
    Bool4(double) = delete;

    constexpr Bool4(const Bool4&) = default;
    // Only a variable can be assigned: v.wzyx() = ... does not compile.
    constexpr Bool4& operator=(const Bool4&) & = default;
};

}  // namespace Vestrel::Mathematics
