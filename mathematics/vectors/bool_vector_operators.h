// The operators of Bool2, Bool3 and Bool4, written once: == != & | ^ lane by
// lane in vector-vector, vector-bool and bool-vector forms, and unary !. Both
// operands of & and | are whole vectors, already evaluated: nothing is
// skipped.
#pragma once

#include <functional>

#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/vector_members.h"

namespace Vestrel::Mathematics {

template <class V>
class BoolVectorOperators : public VectorMembers<V> {
    static constexpr auto And = [](bool a, bool b) { return a && b; };
    static constexpr auto Or = [](bool a, bool b) { return a || b; };
    static constexpr auto Xor = [](bool a, bool b) { return a != b; };

public:
    friend constexpr V operator==(V lhs, V rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    friend constexpr V operator==(V lhs, bool rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    friend constexpr V operator==(bool lhs, V rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    friend constexpr V operator!=(V lhs, V rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }
    friend constexpr V operator!=(V lhs, bool rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }
    friend constexpr V operator!=(bool lhs, V rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }

    friend constexpr V operator!(V val) { return MapLanes(std::logical_not<>{}, val); }

    friend constexpr V operator&(V lhs, V rhs) { return MapLanes(And, lhs, rhs); }
    friend constexpr V operator&(V lhs, bool rhs) { return MapLanes(And, lhs, rhs); }
    friend constexpr V operator&(bool lhs, V rhs) { return MapLanes(And, lhs, rhs); }
    friend constexpr V operator|(V lhs, V rhs) { return MapLanes(Or, lhs, rhs); }
    friend constexpr V operator|(V lhs, bool rhs) { return MapLanes(Or, lhs, rhs); }
    friend constexpr V operator|(bool lhs, V rhs) { return MapLanes(Or, lhs, rhs); }
    friend constexpr V operator^(V lhs, V rhs) { return MapLanes(Xor, lhs, rhs); }
    friend constexpr V operator^(V lhs, bool rhs) { return MapLanes(Xor, lhs, rhs); }
    friend constexpr V operator^(bool lhs, V rhs) { return MapLanes(Xor, lhs, rhs); }

    // a op= b is a = a op b, for any b the operator takes.
    template <class R> friend constexpr V& operator&=(V& lhs, const R& rhs) { return lhs = lhs & rhs; }
    template <class R> friend constexpr V& operator|=(V& lhs, const R& rhs) { return lhs = lhs | rhs; }
    template <class R> friend constexpr V& operator^=(V& lhs, const R& rhs) { return lhs = lhs ^ rhs; }
};

}  // namespace Vestrel::Mathematics
