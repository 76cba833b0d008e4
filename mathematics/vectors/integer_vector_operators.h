// The operators of Int2-4 and UInt2-4, written once for both signednesses.
// Integer vector arithmetic wraps modulo 2^32 and never traps: + - * ++ -- and
// unary - work on the unsigned bits; a zero divisor gives quotient 0 and
// remainder equal to the dividend, and -2147483648 / -1 gives -2147483648
// with remainder 0. Shift counts are taken modulo 32; >> is arithmetic on Int
// lanes and logical on UInt lanes. Comparisons are signed or unsigned by the
// lane type and give a Bool vector.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>

#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/vector_members.h"

namespace Vestrel::Mathematics {

// The wrapping lane rules, for S = std::int32_t or std::uint32_t.
template <class S>
struct IntegerLane {
    static constexpr S FromBits(std::uint32_t bits) { return static_cast<S>(bits); }
    static constexpr std::uint32_t Bits(S lane) { return static_cast<std::uint32_t>(lane); }

    static constexpr S Add(S a, S b) { return FromBits(Bits(a) + Bits(b)); }
    static constexpr S Subtract(S a, S b) { return FromBits(Bits(a) - Bits(b)); }
    static constexpr S Multiply(S a, S b) { return FromBits(Bits(a) * Bits(b)); }
    static constexpr S Negate(S a) { return FromBits(0u - Bits(a)); }

    // Truncated toward zero. The two cases that trap on the processor are
    // results here: a zero divisor gives 0, and the one signed quotient that
    // overflows (-2^31 / -1) wraps to -2^31.
    static constexpr S Divide(S a, S b) {
        if (b == 0) return 0;
        if constexpr (std::signed_integral<S>) {
            if (b == -1) return Negate(a);
        }
        return a / b;
    }
    // a - (a / b) * b: the sign of a; a zero divisor gives a, and any
    // division by -1 (-2^31 % -1 included) leaves 0.
    static constexpr S Remainder(S a, S b) {
        if (b == 0) return a;
        if constexpr (std::signed_integral<S>) {
            if (b == -1) return 0;
        }
        return a % b;
    }

    static constexpr S ShiftLeft(S a, int n) { return FromBits(Bits(a) << (n & 31)); }
    // Arithmetic for signed lanes (copies of the sign bit come in), logical
    // for unsigned ones.
    static constexpr S ShiftRight(S a, int n) { return static_cast<S>(a >> (n & 31)); }
};

// The scalar operand of the vector-scalar and scalar-vector forms: a 32-bit
// int or uint (the other sign's bits taken unchanged), and nothing that
// merely converts to one. A bool would otherwise promote to int and make
// v * true compile; narrower integers still work, through the vector's own
// implicit conversion.
template <class T>
concept IntegerScalar = std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t>;

template <class V>
class IntegerVectorOperators : public VectorMembers<V> {
    using S = LaneType<V>;
    using L = IntegerLane<S>;
    using Mask = VectorOf<bool, LaneCount<V>>;

    static constexpr auto Add = [](S a, S b) { return L::Add(a, b); };
    static constexpr auto Subtract = [](S a, S b) { return L::Subtract(a, b); };
    static constexpr auto Multiply = [](S a, S b) { return L::Multiply(a, b); };
    static constexpr auto Divide = [](S a, S b) { return L::Divide(a, b); };
    static constexpr auto Remainder = [](S a, S b) { return L::Remainder(a, b); };
    static constexpr auto BitAnd = [](S a, S b) { return static_cast<S>(a & b); };
    static constexpr auto BitOr = [](S a, S b) { return static_cast<S>(a | b); };
    static constexpr auto BitXor = [](S a, S b) { return static_cast<S>(a ^ b); };
    static constexpr auto Complement = [](S a) { return static_cast<S>(~a); };
    static constexpr auto Negate = [](S a) { return L::Negate(a); };
    static constexpr auto ShiftLeft = [](S a, int n) { return L::ShiftLeft(a, n); };
    static constexpr auto ShiftRight = [](S a, int n) { return L::ShiftRight(a, n); };

public:
    // Every lane 0.
    static const V zero;

    friend constexpr V operator*(V lhs, V rhs) { return MapLanes(Multiply, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator*(V lhs, T rhs) { return MapLanes(Multiply, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator*(T lhs, V rhs) { return MapLanes(Multiply, S(lhs), rhs); }
    friend constexpr V operator+(V lhs, V rhs) { return MapLanes(Add, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator+(V lhs, T rhs) { return MapLanes(Add, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator+(T lhs, V rhs) { return MapLanes(Add, S(lhs), rhs); }
    friend constexpr V operator-(V lhs, V rhs) { return MapLanes(Subtract, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator-(V lhs, T rhs) { return MapLanes(Subtract, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator-(T lhs, V rhs) { return MapLanes(Subtract, S(lhs), rhs); }
    friend constexpr V operator/(V lhs, V rhs) { return MapLanes(Divide, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator/(V lhs, T rhs) { return MapLanes(Divide, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator/(T lhs, V rhs) { return MapLanes(Divide, S(lhs), rhs); }
    friend constexpr V operator%(V lhs, V rhs) { return MapLanes(Remainder, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator%(V lhs, T rhs) { return MapLanes(Remainder, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator%(T lhs, V rhs) { return MapLanes(Remainder, S(lhs), rhs); }

    friend constexpr V& operator++(V& val) { return val = val + S{1}; }
    friend constexpr V& operator--(V& val) { return val = val - S{1}; }
    friend constexpr V operator++(V& val, int) {
        const V before = val;
        ++val;
        return before;
    }
    friend constexpr V operator--(V& val, int) {
        const V before = val;
        --val;
        return before;
    }

    friend constexpr Mask operator<(V lhs, V rhs) { return MapLanes(std::less<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr Mask operator<(V lhs, T rhs) { return MapLanes(std::less<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr Mask operator<(T lhs, V rhs) { return MapLanes(std::less<>{}, S(lhs), rhs); }
    friend constexpr Mask operator<=(V lhs, V rhs) { return MapLanes(std::less_equal<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr Mask operator<=(V lhs, T rhs) { return MapLanes(std::less_equal<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr Mask operator<=(T lhs, V rhs) { return MapLanes(std::less_equal<>{}, S(lhs), rhs); }
    friend constexpr Mask operator>(V lhs, V rhs) { return MapLanes(std::greater<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr Mask operator>(V lhs, T rhs) { return MapLanes(std::greater<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr Mask operator>(T lhs, V rhs) { return MapLanes(std::greater<>{}, S(lhs), rhs); }
    friend constexpr Mask operator>=(V lhs, V rhs) { return MapLanes(std::greater_equal<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr Mask operator>=(V lhs, T rhs) { return MapLanes(std::greater_equal<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr Mask operator>=(T lhs, V rhs) { return MapLanes(std::greater_equal<>{}, S(lhs), rhs); }

    friend constexpr V operator-(V val) { return MapLanes(Negate, val); }
    friend constexpr V operator+(V val) { return val; }

    friend constexpr V operator<<(V x, int n) { return MapLanes(ShiftLeft, x, n); }
    friend constexpr V operator>>(V x, int n) { return MapLanes(ShiftRight, x, n); }

    friend constexpr Mask operator==(V lhs, V rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr Mask operator==(V lhs, T rhs) { return MapLanes(std::equal_to<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr Mask operator==(T lhs, V rhs) { return MapLanes(std::equal_to<>{}, S(lhs), rhs); }
    friend constexpr Mask operator!=(V lhs, V rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr Mask operator!=(V lhs, T rhs) { return MapLanes(std::not_equal_to<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr Mask operator!=(T lhs, V rhs) { return MapLanes(std::not_equal_to<>{}, S(lhs), rhs); }

    friend constexpr V operator~(V val) { return MapLanes(Complement, val); }

    friend constexpr V operator&(V lhs, V rhs) { return MapLanes(BitAnd, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator&(V lhs, T rhs) { return MapLanes(BitAnd, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator&(T lhs, V rhs) { return MapLanes(BitAnd, S(lhs), rhs); }
    friend constexpr V operator|(V lhs, V rhs) { return MapLanes(BitOr, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator|(V lhs, T rhs) { return MapLanes(BitOr, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator|(T lhs, V rhs) { return MapLanes(BitOr, S(lhs), rhs); }
    friend constexpr V operator^(V lhs, V rhs) { return MapLanes(BitXor, lhs, rhs); }
    template <IntegerScalar T> friend constexpr V operator^(V lhs, T rhs) { return MapLanes(BitXor, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr V operator^(T lhs, V rhs) { return MapLanes(BitXor, S(lhs), rhs); }

    // a op= b is a = a op b, for any b the operator takes.
    template <class R> friend constexpr V& operator+=(V& lhs, const R& rhs) { return lhs = lhs + rhs; }
    template <class R> friend constexpr V& operator-=(V& lhs, const R& rhs) { return lhs = lhs - rhs; }
    template <class R> friend constexpr V& operator*=(V& lhs, const R& rhs) { return lhs = lhs * rhs; }
    template <class R> friend constexpr V& operator/=(V& lhs, const R& rhs) { return lhs = lhs / rhs; }
    template <class R> friend constexpr V& operator%=(V& lhs, const R& rhs) { return lhs = lhs % rhs; }
    template <class R> friend constexpr V& operator&=(V& lhs, const R& rhs) { return lhs = lhs & rhs; }
    template <class R> friend constexpr V& operator|=(V& lhs, const R& rhs) { return lhs = lhs | rhs; }
    template <class R> friend constexpr V& operator^=(V& lhs, const R& rhs) { return lhs = lhs ^ rhs; }
    friend constexpr V& operator<<=(V& x, int n) { return x = x << n; }
    friend constexpr V& operator>>=(V& x, int n) { return x = x >> n; }
};

template <class V>
inline constexpr V IntegerVectorOperators<V>::zero{};

}  // namespace Vestrel::Mathematics
