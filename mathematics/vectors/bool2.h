// Bool2: two boolean lanes, one byte each (0 false, 1 true). The only vector
// type whose fields are upper case, X and Y; its swizzles use x and y.
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mathematics/vectors/bool_vector_operators.h"
#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/swizzles.h"

namespace Vestrel::Mathematics {

class Bool2 : public BoolVectorOperators<Bool2>, public Swizzles2<Bool2> {
public:
    std::uint8_t X = 0;
    std::uint8_t Y = 0;

    static constexpr std::string_view TextPattern = "Bool2({0}, {1})";

    constexpr Bool2() = default;
    constexpr Bool2(bool x, bool y) : X(BoolLaneByte(x)), Y(BoolLaneByte(y)) {}
    constexpr Bool2(bool v) : Bool2(v, v) {}
    Bool2(float) = delete;
    Bool2(double) = delete;

    constexpr Bool2(const Bool2&) = default;
    // Only a variable can be assigned: v.yx() = ... does not compile.
    constexpr Bool2& operator=(const Bool2&) & = default;
};

}  // namespace Vestrel::Mathematics
