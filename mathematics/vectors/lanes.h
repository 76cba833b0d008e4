// The lane-by-lane view of the twelve vector types: how many lanes a vector
// has and of what, reading and writing one lane, and building a vector lane
// by lane from a function of the lanes of its arguments. Every lane-wise
// operator and Math function is written once on top of this header.
//
//   MapLanes([](SoftFloat a, SoftFloat b) { return a < b; }, u, v)  -> BoolN
//   MapLanes([](std::int32_t a) { return a + 1; }, i)                 -> IntN
//   MapLanes(f, v, s)  a scalar argument takes part in every lane unchanged
//
// Lane values are SoftFloat, std::int32_t, std::uint32_t and bool. A Bool
// vector stores each lane as one byte; its lane value is true when the byte is
// not 0, and a written lane stores 1 or 0 (a C++ bool holding anything else
// would be undefined behaviour, so the bytes are never read as bool directly).
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics {

class Float2;
class Float3;
class Float4;
class Int2;
class Int3;
class Int4;
class UInt2;
class UInt3;
class UInt4;
class Bool2;
class Bool3;
class Bool4;

// The shape of each vector type: its lane value type and lane count.
template <class V>
struct VectorShape {
    static constexpr bool IsVector = false;
};

namespace LaneDetail {
template <class L, int N>
struct Shape {
    static constexpr bool IsVector = true;
    using Lane = L;
    static constexpr int Count = N;
};
}  // namespace LaneDetail

template <> struct VectorShape<Float2> : LaneDetail::Shape<SoftFloat, 2> {};
template <> struct VectorShape<Float3> : LaneDetail::Shape<SoftFloat, 3> {};
template <> struct VectorShape<Float4> : LaneDetail::Shape<SoftFloat, 4> {};
template <> struct VectorShape<Int2> : LaneDetail::Shape<std::int32_t, 2> {};
template <> struct VectorShape<Int3> : LaneDetail::Shape<std::int32_t, 3> {};
template <> struct VectorShape<Int4> : LaneDetail::Shape<std::int32_t, 4> {};
template <> struct VectorShape<UInt2> : LaneDetail::Shape<std::uint32_t, 2> {};
template <> struct VectorShape<UInt3> : LaneDetail::Shape<std::uint32_t, 3> {};
template <> struct VectorShape<UInt4> : LaneDetail::Shape<std::uint32_t, 4> {};
template <> struct VectorShape<Bool2> : LaneDetail::Shape<bool, 2> {};
template <> struct VectorShape<Bool3> : LaneDetail::Shape<bool, 3> {};
template <> struct VectorShape<Bool4> : LaneDetail::Shape<bool, 4> {};

template <class V>
concept Vector = VectorShape<std::remove_cvref_t<V>>::IsVector;

template <class V, class L>
concept VectorOfLane = Vector<V> && std::same_as<typename VectorShape<std::remove_cvref_t<V>>::Lane, L>;

template <class V> concept FloatVector = VectorOfLane<V, SoftFloat>;
template <class V> concept IntVector = VectorOfLane<V, std::int32_t>;
template <class V> concept UIntVector = VectorOfLane<V, std::uint32_t>;
template <class V> concept BoolVector = VectorOfLane<V, bool>;

// The lane value type (SoftFloat, std::int32_t, std::uint32_t or bool).
template <Vector V>
using LaneType = typename VectorShape<std::remove_cvref_t<V>>::Lane;

template <Vector V>
inline constexpr int LaneCount = VectorShape<std::remove_cvref_t<V>>::Count;

namespace LaneDetail {
template <class L, int N> struct VectorFor;
template <> struct VectorFor<SoftFloat, 2> { using Type = Float2; };
template <> struct VectorFor<SoftFloat, 3> { using Type = Float3; };
template <> struct VectorFor<SoftFloat, 4> { using Type = Float4; };
template <> struct VectorFor<std::int32_t, 2> { using Type = Int2; };
template <> struct VectorFor<std::int32_t, 3> { using Type = Int3; };
template <> struct VectorFor<std::int32_t, 4> { using Type = Int4; };
template <> struct VectorFor<std::uint32_t, 2> { using Type = UInt2; };
template <> struct VectorFor<std::uint32_t, 3> { using Type = UInt3; };
template <> struct VectorFor<std::uint32_t, 4> { using Type = UInt4; };
template <> struct VectorFor<bool, 2> { using Type = Bool2; };
template <> struct VectorFor<bool, 3> { using Type = Bool3; };
template <> struct VectorFor<bool, 4> { using Type = Bool4; };
}  // namespace LaneDetail

// The vector of N lanes of L: VectorOf<bool, 3> is Bool3.
template <class L, int N>
using VectorOf = typename LaneDetail::VectorFor<std::remove_cvref_t<L>, N>::Type;

// The stored field behind lane I (0 = x, 1 = y, 2 = z, 3 = w). Bool2 is the
// one type whose fields are upper case (X, Y); this is the only place that
// knows it.
template <int I, Vector V>
constexpr auto& LaneField(V& v) noexcept {
    static_assert(0 <= I && I < LaneCount<V>, "lane index out of range");
    if constexpr (std::is_same_v<std::remove_const_t<V>, Bool2>) {
        if constexpr (I == 0) return v.X;
        else return v.Y;
    } else {
        if constexpr (I == 0) return v.x;
        else if constexpr (I == 1) return v.y;
        else if constexpr (I == 2) return v.z;
        else return v.w;
    }
}

// The byte a Bool lane stores for a value: 1 for true, 0 for false.
constexpr std::uint8_t BoolLaneByte(bool value) noexcept { return value ? 1 : 0; }

// The value of lane I.
template <int I, Vector V>
constexpr LaneType<V> Lane(const V& v) noexcept {
    if constexpr (BoolVector<V>) return LaneField<I>(v) != 0;
    else return LaneField<I>(v);
}

// Replaces lane I and nothing else.
template <int I, Vector V>
constexpr void SetLane(V& v, LaneType<V> value) noexcept {
    if constexpr (BoolVector<V>) LaneField<I>(v) = BoolLaneByte(value);
    else LaneField<I>(v) = value;
}

namespace LaneDetail {
template <class A>
inline constexpr int CountOf = 0;
template <Vector A>
inline constexpr int CountOf<A> = LaneCount<A>;

// The lane count shared by every vector argument (scalars do not count): 0
// when there is no vector argument, -1 when two of them disagree.
template <class... Args>
constexpr int CommonCount() {
    int count = 0;
    for (const int lanes : {CountOf<Args>...}) {
        if (lanes == 0) continue;
        if (count != 0 && count != lanes) return -1;
        count = lanes;
    }
    return count;
}

// Lane I of a vector argument, or a scalar argument itself.
template <int I, class A>
constexpr decltype(auto) LaneOrScalar(const A& a) noexcept {
    if constexpr (Vector<A>) return Lane<I>(a);
    else return (a);
}

// f applied to lane I of every vector argument and to every scalar argument.
template <int I, class F, class... Args>
constexpr decltype(auto) ApplyToLane(F& f, const Args&... args) {
    return f(LaneOrScalar<I>(args)...);
}

[[noreturn]] inline void ThrowLaneIndex(int index, int count) {
    throw std::out_of_range("Lane index " + std::to_string(index) + " is outside 0.." + std::to_string(count - 1) + ".");
}
}  // namespace LaneDetail

// The vector whose lane i is f(lane i of each argument); a scalar argument is
// passed unchanged to every call. The lanes are computed x first, and the
// result is the vector of f's result type with as many lanes as the vector
// arguments (which must agree).
template <class F, class... Args>
constexpr auto MapLanes(F&& f, const Args&... args) {
    constexpr int N = LaneDetail::CommonCount<Args...>();
    static_assert(N > 0, "MapLanes needs at least one vector argument, and its vector arguments one lane count");
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        using Result = VectorOf<decltype(LaneDetail::ApplyToLane<0>(f, args...)), N>;
        return Result{LaneDetail::ApplyToLane<I>(f, args...)...};
    }(std::make_integer_sequence<int, N>{});
}

// True when f(lane i of each argument) holds for every lane, tested x first;
// the first lane for which it fails ends the test.
template <class F, class... Args>
constexpr bool AllLanes(F&& f, const Args&... args) {
    constexpr int N = LaneDetail::CommonCount<Args...>();
    static_assert(N > 0, "AllLanes needs at least one vector argument, and its vector arguments one lane count");
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return (static_cast<bool>(LaneDetail::ApplyToLane<I>(f, args...)) && ...);
    }(std::make_integer_sequence<int, N>{});
}

// True when f(lane i of each argument) holds for some lane, tested x first;
// the first lane for which it holds ends the test.
template <class F, class... Args>
constexpr bool AnyLane(F&& f, const Args&... args) {
    constexpr int N = LaneDetail::CommonCount<Args...>();
    static_assert(N > 0, "AnyLane needs at least one vector argument, and its vector arguments one lane count");
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return (static_cast<bool>(LaneDetail::ApplyToLane<I>(f, args...)) || ...);
    }(std::make_integer_sequence<int, N>{});
}

namespace LaneDetail {
// Plain functions rather than lambdas over index packs: the swizzles
// instantiate GatherLanes and ScatterLanes some two thousand times, and each
// lambda would be one more function to compile per swizzle.
template <class R, class... F, int... J>
constexpr R FromFields(std::integer_sequence<int, J...>, F... fields) noexcept {
    R result;
    ((LaneField<J>(result) = fields), ...);
    return result;
}
template <int... I, class V, class W, int... J>
constexpr void Scatter(V& v, const W& value, std::integer_sequence<int, J...>) noexcept {
    ((LaneField<I>(v) = LaneField<J>(value)), ...);
}
}  // namespace LaneDetail

// The vector R whose stored lanes are these fields, x first (a Bool lane
// takes the byte as it is).
template <Vector R, class... F>
constexpr R FromFields(F... fields) noexcept {
    static_assert(static_cast<int>(sizeof...(F)) == LaneCount<R>);
    return LaneDetail::FromFields<R>(std::make_integer_sequence<int, LaneCount<R>>{}, fields...);
}

// The vector of the same family whose lanes are the lanes I... of v in that
// order, copied as stored (a SoftFloat keeps its bits, a Bool byte its value).
template <int... I, Vector V>
constexpr VectorOf<LaneType<V>, static_cast<int>(sizeof...(I))> GatherLanes(const V& v) noexcept {
    return FromFields<VectorOf<LaneType<V>, static_cast<int>(sizeof...(I))>>(LaneField<I>(v)...);
}

// Lane I_k of v becomes lane k of value, copied as stored; other lanes of v
// keep their values. The indices must differ.
template <int... I, Vector V, Vector W>
constexpr void ScatterLanes(V& v, const W& value) noexcept {
    static_assert(static_cast<int>(sizeof...(I)) == LaneCount<W>);
    LaneDetail::Scatter<I...>(v, value, std::make_integer_sequence<int, LaneCount<W>>{});
}

// The stored field behind a lane chosen at run time; throws std::out_of_range
// outside 0 to the lane count minus 1.
template <Vector V>
constexpr auto& LaneFieldAt(V& v, int index) {
    switch (index) {
        case 0: return LaneField<0>(v);
        case 1: return LaneField<1>(v);
        case 2:
            if constexpr (LaneCount<V> > 2) return LaneField<2>(v);
            else break;
        case 3:
            if constexpr (LaneCount<V> > 3) return LaneField<3>(v);
            else break;
        default: break;
    }
    LaneDetail::ThrowLaneIndex(index, LaneCount<V>);
}

// The value of a lane chosen at run time; throws std::out_of_range outside 0
// to the lane count minus 1.
template <Vector V>
constexpr LaneType<V> LaneAt(const V& v, int index) {
    if constexpr (BoolVector<V>) return LaneFieldAt(v, index) != 0;
    else return LaneFieldAt(v, index);
}

// A Bool lane chosen at run time, as a writable indexer gives it: it reads as
// the lane's value, and a written bool stores 1 or 0. Assigning one lane to
// another copies the value, not the reference.
class BoolLaneReference {
public:
    constexpr explicit BoolLaneReference(std::uint8_t& byte) noexcept : _byte(&byte) {}
    constexpr BoolLaneReference(const BoolLaneReference&) noexcept = default;

    constexpr operator bool() const noexcept { return *_byte != 0; }
    constexpr BoolLaneReference& operator=(bool value) noexcept {
        *_byte = BoolLaneByte(value);
        return *this;
    }
    constexpr BoolLaneReference& operator=(const BoolLaneReference& lane) noexcept {
        return *this = static_cast<bool>(lane);
    }
    // As for the Bool vectors' constructors, a float is not a lane value.
    BoolLaneReference& operator=(float) = delete;
    BoolLaneReference& operator=(double) = delete;

private:
    std::uint8_t* _byte;
};

// What a writable indexer gives: the lane's field, or for a Bool lane (a byte)
// a BoolLaneReference.
template <Vector V>
using LaneReference = std::conditional_t<BoolVector<V>, BoolLaneReference, LaneType<V>&>;

// The lane chosen at run time, to be written; throws std::out_of_range
// outside 0 to the lane count minus 1.
template <Vector V>
constexpr LaneReference<V> LaneReferenceAt(V& v, int index) {
    if constexpr (BoolVector<V>) return BoolLaneReference(LaneFieldAt(v, index));
    else return LaneFieldAt(v, index);
}

// Replaces the lane chosen at run time; throws std::out_of_range outside 0 to
// the lane count minus 1.
template <Vector V>
constexpr void SetLaneAt(V& v, int index, LaneType<V> value) {
    LaneReferenceAt(v, index) = value;
}

}  // namespace Vestrel::Mathematics
