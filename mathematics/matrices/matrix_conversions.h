// How a matrix of one family becomes a matrix of another, element by element
// under the lane rules of lane_conversions.h: the element at row r, column j
// of the result comes from the element at row r, column j of the source. A
// Bool element counts as true when bit 0 of its byte is set (StoredTruth),
// whatever the other bits hold.
#pragma once

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

// Lane I of a column as a conversion source.
template <int I, Vector V>
constexpr LaneType<V> ConversionSource(const V& column) {
    if constexpr (BoolVector<V>) return StoredTruth(LaneField<I>(column));
    else return Lane<I>(column);
}

// The column of type To whose lane i is lane i of `column` converted.
template <Vector To, Vector From>
constexpr To ConvertColumn(const From& column) {
    static_assert(LaneCount<To> == LaneCount<From>);
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return To(ConvertLane<LaneType<To>>(ConversionSource<I>(column))...);
    }(std::make_integer_sequence<int, LaneCount<From>>{});
}

}  // namespace Vestrel::Mathematics
