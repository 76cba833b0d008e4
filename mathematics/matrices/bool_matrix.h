// What the nine Bool matrix types share, written once: the implicit
// constructor from bool (each type inherits it with `using`) and the
// element-wise logic == != ! & | ^ in matrix-matrix, matrix-bool and
// bool-matrix forms, matrices passed by const reference as in the integer
// matrices.
//
// An element's truth is bit 0 of its byte (StoredTruth), so a byte 2 placed
// by other means reads false here, and every result element holds the byte 1
// or 0. That is why the operators do not reuse the Bool vector operators,
// which read a lane as true when its byte is not 0.
#pragma once

#include <concepts>
#include <utility>

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_conversions.h"
#include "mathematics/matrices/matrix_members.h"
#include "mathematics/matrices/matrix_storage.h"
#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

namespace BoolMatrixDetail {
// The truth of lane I of a Bool column, or a bool argument itself.
template <int I, class A>
constexpr bool TruthOrScalar(const A& a) {
    if constexpr (BoolVector<A>) return ConversionSource<I>(a);
    else return a;
}

// rule applied to the truths of lane I.
template <int I, class Rule, class... Args>
constexpr bool RuleAtLane(const Rule& rule, const Args&... args) {
    return static_cast<bool>(rule(TruthOrScalar<I>(args)...));
}
}  // namespace BoolMatrixDetail

// The Bool column whose lane i is rule(truth of lane i of each Bool column
// argument, or a bool argument itself), stored as 1 or 0.
template <class Rule, class... Args>
constexpr auto MapTruths(Rule rule, const Args&... args) {
    constexpr int N = LaneDetail::CommonCount<Args...>();
    static_assert(N > 0, "MapTruths needs at least one column argument, and its columns one lane count");
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return VectorOf<bool, N>(BoolMatrixDetail::RuleAtLane<I>(rule, args...)...);
    }(std::make_integer_sequence<int, N>{});
}

// The column-wise form of a truth rule, for MapColumns.
template <class Rule>
constexpr auto OnTruths(Rule rule) {
    return [rule](const auto&... columns) { return MapTruths(rule, columns...); };
}

// The trait values a Bool matrix type states: where its hash windows start
// and its transpose.
template <class M, int Start, class TransposedMatrix>
struct BoolMatrixTraits {
    static constexpr int HashStart = Start;
    using Transposed = TransposedMatrix;
    // The single argument of the Math constructor functions, beside the
    // columns and the elements.
    using ConstructorSources = TypeList<bool>;
};

template <class M>
class BoolMatrixBase : public MatrixStorage<M>, public MatrixMembers<M> {
    using Storage = MatrixStorage<M>;
    using Column = ColumnType<M>;

    static constexpr auto Equal = OnTruths([](bool a, bool b) { return a == b; });
    static constexpr auto NotEqual = OnTruths([](bool a, bool b) { return a != b; });
    static constexpr auto Not = OnTruths([](bool a) { return !a; });
    static constexpr auto And = OnTruths([](bool a, bool b) { return a && b; });
    static constexpr auto Or = OnTruths([](bool a, bool b) { return a || b; });
    static constexpr auto Xor = OnTruths([](bool a, bool b) { return a != b; });

public:
    using Storage::Storage;
    constexpr BoolMatrixBase() = default;

    // Every element v. A template so that it takes exactly bool: an int does
    // not convert to a Bool matrix.
    template <std::same_as<bool> Element>
    constexpr BoolMatrixBase(Element v) : Storage(StorageOfColumns<M>([v](auto) { return Column(v); })) {}

    friend constexpr M operator==(const M& lhs, const M& rhs) { return MapColumns(Equal, lhs, rhs); }
    friend constexpr M operator==(const M& lhs, bool rhs) { return MapColumns(Equal, lhs, rhs); }
    friend constexpr M operator==(bool lhs, const M& rhs) { return MapColumns(Equal, lhs, rhs); }
    friend constexpr M operator!=(const M& lhs, const M& rhs) { return MapColumns(NotEqual, lhs, rhs); }
    friend constexpr M operator!=(const M& lhs, bool rhs) { return MapColumns(NotEqual, lhs, rhs); }
    friend constexpr M operator!=(bool lhs, const M& rhs) { return MapColumns(NotEqual, lhs, rhs); }

    friend constexpr M operator!(const M& val) { return MapColumns(Not, val); }

    friend constexpr M operator&(const M& lhs, const M& rhs) { return MapColumns(And, lhs, rhs); }
    friend constexpr M operator&(const M& lhs, bool rhs) { return MapColumns(And, lhs, rhs); }
    friend constexpr M operator&(bool lhs, const M& rhs) { return MapColumns(And, lhs, rhs); }
    friend constexpr M operator|(const M& lhs, const M& rhs) { return MapColumns(Or, lhs, rhs); }
    friend constexpr M operator|(const M& lhs, bool rhs) { return MapColumns(Or, lhs, rhs); }
    friend constexpr M operator|(bool lhs, const M& rhs) { return MapColumns(Or, lhs, rhs); }
    friend constexpr M operator^(const M& lhs, const M& rhs) { return MapColumns(Xor, lhs, rhs); }
    friend constexpr M operator^(const M& lhs, bool rhs) { return MapColumns(Xor, lhs, rhs); }
    friend constexpr M operator^(bool lhs, const M& rhs) { return MapColumns(Xor, lhs, rhs); }

    // a op= b is a = a op b, for any b the operator takes.
    template <class R> friend constexpr M& operator&=(M& lhs, const R& rhs) { return lhs = lhs & rhs; }
    template <class R> friend constexpr M& operator|=(M& lhs, const R& rhs) { return lhs = lhs | rhs; }
    template <class R> friend constexpr M& operator^=(M& lhs, const R& rhs) { return lhs = lhs ^ rhs; }
};

}  // namespace Vestrel::Mathematics
