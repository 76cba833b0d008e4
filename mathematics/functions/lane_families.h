// The groups of vector types that Math's overload families range over, on top
// of the lane families of the vector types (FloatVector, IntVector, ...).
//
// Math's vector overloads are templates declared `inline`: the compiler only
// raises its inlining limits for functions declared so, and without it a
// Float4 Dot or Length stays an out-of-line call that costs more than the
// same lanes written by hand (bench/math_functions_bench.cpp compares them).
#pragma once

#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics::Math {

// Int2-Int4 and UInt2-UInt4.
template <class V>
concept IntegerVector = IntVector<V> || UIntVector<V>;

// Every vector but the Bool vectors.
template <class V>
concept NumericVector = FloatVector<V> || IntegerVector<V>;

}  // namespace Vestrel::Mathematics::Math
