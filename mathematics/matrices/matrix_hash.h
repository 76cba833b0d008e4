// Math::Hash and Math::HashWide of every matrix type: its elements' bit
// patterns, column by column, through its windows of the hash constant pool
// (mathematics/vectors/hash_constant_pool.h), which start at
// MatrixTraits<M>::HashStart. Float, Int and UInt matrices take the number
// layout (raw patterns times multipliers plus an addend), Bool matrices the
// bool layout (a false or true constant per element, bit 0 deciding).
// HashWide has one lane per row, each from that row's elements alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/vectors/hash_constant_pool.h"
#include "mathematics/vectors/vector_hash.h"

namespace Vestrel::Mathematics {

namespace MatrixHashDetail {
template <Matrix M>
inline constexpr std::size_t ElementCount = static_cast<std::size_t>(RowCount<M> * ColumnCount<M>);

// The elements as the hash windows take them, column by column.
template <Matrix M>
constexpr std::array<std::uint32_t, ElementCount<M>> Bits(const M& m) {
    return [&]<int... K>(std::integer_sequence<int, K...>) {
        return std::array<std::uint32_t, ElementCount<M>>{HashBits(ElementField<K>(m))...};
    }(std::make_integer_sequence<int, static_cast<int>(ElementCount<M>)>{});
}
template <Matrix M>
constexpr std::array<bool, ElementCount<M>> Truths(const M& m) {
    return [&]<int... K>(std::integer_sequence<int, K...>) {
        return std::array<bool, ElementCount<M>>{StoredTruth(ElementField<K>(m))...};
    }(std::make_integer_sequence<int, static_cast<int>(ElementCount<M>)>{});
}
}  // namespace MatrixHashDetail

namespace Math {

template <Matrix M>
constexpr std::uint32_t Hash(const M& v) {
    constexpr int start = MatrixTraits<M>::HashStart;
    if constexpr (BoolMatrix<M>) {
        return HashWindow::BoolHash<start, RowCount<M>>(MatrixHashDetail::Truths(v));
    } else {
        return HashWindow::NumberHash<start>(MatrixHashDetail::Bits(v));
    }
}

// Lane r is the hash of row r.
template <Matrix M>
constexpr VectorOf<std::uint32_t, RowCount<M>> HashWide(const M& v) {
    constexpr int start = MatrixTraits<M>::HashStart;
    if constexpr (BoolMatrix<M>) {
        return WideHashVector(HashWindow::BoolHashWide<start, RowCount<M>>(MatrixHashDetail::Truths(v)));
    } else {
        return WideHashVector(HashWindow::NumberHashWide<start, RowCount<M>>(MatrixHashDetail::Bits(v)));
    }
}

}  // namespace Math

}  // namespace Vestrel::Mathematics
