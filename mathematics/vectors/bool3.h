// Bool3: three boolean lanes x, y, z, one byte each (0 false, 1 true).
// Include mathematics/vectors/vectors.h to use it.
#pragma once

#include <string_view>

#include "mathematics/vectors/bool_vector_operators.h"
#include "mathematics/vectors/swizzles.h"
#include "mathematics/vectors/vector_storage.h"

namespace Vestrel::Mathematics {

class Bool3 : public VectorStorage3<Bool3>, public BoolVectorOperators<Bool3>, public Swizzles3<Bool3> {
public:
    using VectorStorage3::VectorStorage3;

    static constexpr std::string_view TextPattern = "Bool3({0}, {1}, {2})";

    constexpr Bool3() = default;
    Bool3(float) = delete;
    Bool3(double) = delete;

    constexpr Bool3(const Bool3&) = default;
    // Only a variable can be assigned: v.zyx() = ... does not compile.
    constexpr Bool3& operator=(const Bool3&) & = default;
};

}  // namespace Vestrel::Mathematics
