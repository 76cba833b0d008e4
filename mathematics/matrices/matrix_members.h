// The members every matrix type shares, written once over the columns of
// any family: the column indexer, value equality, equality with a boxed
// value, the hash code and the text forms. A matrix type M inherits them
// from MatrixMembers<M> and gives its text pattern as
// MatrixTraits<M>::TextPattern, e.g. "Float2x2({0}f, {1}f,  {2}f, {3}f)",
// whose placeholders take the elements row by row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/composite_format.h"
#include "core/format_provider.h"
#include "core/object.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_conversions.h"
#include "mathematics/matrices/matrix_hash.h"
#include "mathematics/vectors/vector_members.h"

namespace Vestrel::Mathematics {

template <class M>
class MatrixMembers {
public:
    // Column index, 0 to the column count minus 1; any other index throws
    // std::out_of_range.
    constexpr const ColumnType<M>& operator[](int index) const { return ColumnAt(Self(), index); }
    constexpr ColumnType<M>& operator[](int index) { return ColumnAt(Self(), index); }

    // Every element equal by its own ==, column by column; the first unequal
    // element ends the comparison. A float matrix holding a NaN is therefore
    // not equal to itself, and +0 equals -0. Bool elements compare by their
    // truth (bit 0), so matrices that are Equals also hash alike.
    constexpr bool Equals(const M& rhs) const {
        return AllColumns([](const auto& a, const auto& b) { return ColumnEquals(a, b); }, Self(), rhs);
    }
    // o must hold an M: an empty Object throws Core::NullReferenceException,
    // any other type Core::InvalidCastException.
    bool Equals(const Core::Object& o) const { return Equals(o.Unbox<M>()); }

    // Math::Hash of the value read as a signed int. It works on the raw bits,
    // so float matrices that are Equals can hash differently (+0 against -0).
    constexpr std::int32_t GetHashCode() const { return static_cast<std::int32_t>(Math::Hash(Self())); }

    // The pattern filled with each element's text in the current culture, row
    // by row.
    std::string ToString() const {
        return Text([](ElementType<M> element) { return LaneText::Of(element); });
    }
    // Each element's text under format and provider, row by row; a format the
    // element formatting rejects throws there and no text is returned. The
    // pattern itself is filled without the provider.
    std::string ToString(std::string_view format, const Core::FormatProvider& provider) const
        requires(!BoolMatrix<M>)
    {
        return Text([&](ElementType<M> element) { return LaneText::Of(element, format, provider); });
    }

private:
    constexpr const M& Self() const { return static_cast<const M&>(*this); }
    constexpr M& Self() { return static_cast<M&>(*this); }

    // The column vectors' own Equals, except for Bool columns, whose lanes
    // compare by truth, lane x first.
    template <Vector C>
    static constexpr bool ColumnEquals(const C& a, const C& b) {
        if constexpr (BoolVector<C>) {
            return [&]<int... I>(std::integer_sequence<int, I...>) {
                return ((ConversionSource<I>(a) == ConversionSource<I>(b)) && ...);
            }(std::make_integer_sequence<int, LaneCount<C>>{});
        } else {
            return a.Equals(b);
        }
    }

    // Element k of the text is row k / C, column k % C (a Bool element by
    // its truth).
    template <int K>
    constexpr ElementType<M> RowMajorElement() const {
        return ConversionSource<K / ColumnCount<M>>(ColumnField<K % ColumnCount<M>>(Self()));
    }

    template <class ElementToText>
    std::string Text(ElementToText elementText) const {
        return [&]<int... K>(std::integer_sequence<int, K...>) {
            // A braced list evaluates its elements in order, so the elements
            // are formatted row by row.
            return Core::FormatComposite(MatrixTraits<M>::TextPattern,
                                         {Core::FormatArgument(elementText(RowMajorElement<K>()))...});
        }(std::make_integer_sequence<int, RowCount<M> * ColumnCount<M>>{});
    }
};

}  // namespace Vestrel::Mathematics
