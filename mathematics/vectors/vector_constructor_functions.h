// The constructor functions of Math: Math::Float4(...), Math::Int3(...) and so
// on, one per vector type, taking exactly what that type's constructors take
// and returning what they build. Inside namespace Math these names hide the
// types, so code there names the types as Mathematics::Float4.
#pragma once

#include <concepts>

#include "mathematics/vectors/vector_conversions.h"

namespace Vestrel::Mathematics::Math {

// Builds vectors by thin forwarding: the requires clause asks whether the type can be constructed
// from the deduced argument types, so an unusable call finds no candidate instead of failing
// inside the body. Arguments are taken by value, and the body's direct initialization lets
// explicit constructors, such as those between families, take part.
template <class... Args> requires std::constructible_from<Mathematics::Float2, Args...>
constexpr Mathematics::Float2 Float2(Args... args) { return Mathematics::Float2(args...); }
template <class... Args> requires std::constructible_from<Mathematics::Float3, Args...>
constexpr Mathematics::Float3 Float3(Args... args) { return Mathematics::Float3(args...); }
// From a UInt4, a lane of 2^31 or more comes out negative: 0x80000000 becomes -2^31.
template <class... Args> requires std::constructible_from<Mathematics::Float4, Args...>
constexpr Mathematics::Float4 Float4(Args... args) { return Mathematics::Float4(args...); }
template <class... Args> requires std::constructible_from<Mathematics::Int2, Args...>
constexpr Mathematics::Int2 Int2(Args... args) { return Mathematics::Int2(args...); }
// A UInt3 argument keeps the 32 bits of each lane, so 0xFFFFFFFF becomes -1.
template <class... Args> requires std::constructible_from<Mathematics::Int3, Args...>
constexpr Mathematics::Int3 Int3(Args... args) { return Mathematics::Int3(args...); }
template <class... Args> requires std::constructible_from<Mathematics::Int4, Args...>
constexpr Mathematics::Int4 Int4(Args... args) { return Mathematics::Int4(args...); }
// With no arguments the body value-initializes, and because UInt2's default constructor is
// defaulted, its storage is zeroed first.
template <class... Args> requires std::constructible_from<Mathematics::UInt2, Args...>
constexpr Mathematics::UInt2 UInt2(Args... args) { return Mathematics::UInt2(args...); }
template <class... Args> requires std::constructible_from<Mathematics::UInt3, Args...>
constexpr Mathematics::UInt3 UInt3(Args... args) { return Mathematics::UInt3(args...); }
// UInt4 deletes its float and double constructors, so a lone 1.5f fails the constraint. From a
// Float4, a lane of -1.5 becomes 0xFFFFFFFF and NaN becomes 0.
template <class... Args> requires std::constructible_from<Mathematics::UInt4, Args...>
constexpr Mathematics::UInt4 UInt4(Args... args) { return Mathematics::UInt4(args...); }
template <class... Args> requires std::constructible_from<Mathematics::Bool2, Args...>
constexpr Mathematics::Bool2 Bool2(Args... args) { return Mathematics::Bool2(args...); }
template <class... Args> requires std::constructible_from<Mathematics::Bool3, Args...>
constexpr Mathematics::Bool3 Bool3(Args... args) { return Mathematics::Bool3(args...); }
// The cross-family constructors in vector_conversions.h include none that produces a Bool vector.
template <class... Args> requires std::constructible_from<Mathematics::Bool4, Args...>
constexpr Mathematics::Bool4 Bool4(Args... args) { return Mathematics::Bool4(args...); }

}  // namespace Vestrel::Mathematics::Math
