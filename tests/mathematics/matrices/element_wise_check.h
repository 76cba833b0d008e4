// The element-wise check of the float matrix operator tests: the awkward
// SoftFloat table of the Math function tests is put in every element
// position of a matrix, and every element of every form of an operator
// (matrix-matrix, matrix-scalar, scalar-matrix) must have the bits of the
// scalar SoftFloat operation on that element's operands. The other elements
// hold other awkward values and are checked against their own operands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/functions/lane_wise.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics::Testing {

inline const std::vector<SoftFloat>& AwkwardFloats() { return AwkwardValues<SoftFloat>(); }

// A matrix whose element `position` is `value`; every other element holds
// another awkward value, so each element is checked against its own operands.
template <class M>
M MatrixWith(int position, SoftFloat value, std::size_t seed) {
    M m;
    for (int k = 0; k < ElementCount<M>; ++k) {
        ElementFieldAt(m, k) =
            k == position ? value : AwkwardFloats()[(seed + 7 * static_cast<std::size_t>(k) + 3) % AwkwardFloats().size()];
    }
    return m;
}

// Element k, numbered column by column.
template <Matrix M>
ElementType<M> ElementAt(const M& m, int k) {
    return LaneAt(ColumnAt(m, k / RowCount<M>), k % RowCount<M>);
}

// One two-operand operator of M in its three forms, and the bits an element
// of its result must have for element operands a and b. Plain function
// pointers, so the checking loop is compiled once per result type.
template <class M, class R>
struct ElementWiseOperator {
    const char* name;
    R (*matrixMatrix)(M, M);
    R (*matrixScalar)(M, SoftFloat);
    R (*scalarMatrix)(SoftFloat, M);
    std::uint32_t (*element)(SoftFloat, SoftFloat);
};

template <class M, class Op>
constexpr auto MakeElementWise(const char* name, Op) {
    using R = decltype(Op{}(M{}, M{}));
    return ElementWiseOperator<M, R>{
        name,
        [](M a, M b) { return Op{}(a, b); },
        [](M a, SoftFloat b) { return Op{}(a, b); },
        [](SoftFloat a, M b) { return Op{}(a, b); },
        [](SoftFloat a, SoftFloat b) { return Testing::ScalarBits(Op{}(a, b)); },
    };
}

struct ElementOperands {
    int position;
    SoftFloat a, b;  // element `position` of lhs and rhs, and the scalars
    std::size_t seedA, seedB;
};

// Every element of lhs op rhs, lhs op b and a op rhs against the element rule.
template <class M, class R>
void CheckElementWise(Testing::LaneMismatches& mismatches, const ElementWiseOperator<M, R>& op,
                      const std::vector<ElementOperands>& operands) {
    for (const ElementOperands& o : operands) {
        const M lhs = MatrixWith<M>(o.position, o.a, o.seedA);
        const M rhs = MatrixWith<M>(o.position, o.b, o.seedB);
        const auto both = ElementBits(op.matrixMatrix(lhs, rhs));
        const auto matrixScalar = ElementBits(op.matrixScalar(lhs, o.b));
        const auto scalarMatrix = ElementBits(op.scalarMatrix(o.a, rhs));
        for (int k = 0; k < ElementCount<M>; ++k) {
            const auto where = [&](const char* form) {
                return [&, form](std::ostream& os) {
                    os << TextName<M>() << ' ' << form << ' ' << op.name << " element " << k << " of ";
                    PrintTo(lhs, &os);
                    os << ", ";
                    PrintTo(rhs, &os);
                    os << " with scalars 0x" << std::hex << o.a.RawValue() << ", 0x" << o.b.RawValue();
                };
            };
            const auto i = static_cast<std::size_t>(k);
            mismatches.Check(both[i], op.element(ElementAt(lhs, k), ElementAt(rhs, k)), where("lhs op rhs"));
            mismatches.Check(matrixScalar[i], op.element(ElementAt(lhs, k), o.b), where("lhs op b"));
            mismatches.Check(scalarMatrix[i], op.element(o.a, ElementAt(rhs, k)), where("a op rhs"));
        }
    }
}

// Every pair of awkward values in every element position.
template <class M>
std::vector<ElementOperands> AwkwardOperands() {
    std::vector<ElementOperands> operands;
    for (int position = 0; position < ElementCount<M>; ++position) {
        for (std::size_t i = 0; i < AwkwardFloats().size(); ++i) {
            for (std::size_t j = 0; j < AwkwardFloats().size(); ++j) {
                operands.push_back({position, AwkwardFloats()[i], AwkwardFloats()[j], i, j + 5});
            }
        }
    }
    return operands;
}

}  // namespace Vestrel::Mathematics::Testing
