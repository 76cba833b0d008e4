// The debugger's view of a vector, V::DebuggerProxy: a copy of its lanes in
// public fields x, y (and z, w as V has them) of the lane value type, lower
// case for every type, Bool2 included (its lanes read as bool, not as the
// stored bytes). Nothing in the package uses it; it only gives a debugger or
// a test a plain object to show. Written once per lane count, like the
// storage.
#pragma once

#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

template <class V, int N = LaneCount<V>>
class VectorDebuggerProxy;

template <class V>
class VectorDebuggerProxy<V, 2> final {
public:
    LaneType<V> x;
    LaneType<V> y;

    explicit VectorDebuggerProxy(const V& v) : x(Lane<0>(v)), y(Lane<1>(v)) {}
};

template <class V>
class VectorDebuggerProxy<V, 3> final {
public:
    LaneType<V> x;
    LaneType<V> y;
    LaneType<V> z;

    explicit VectorDebuggerProxy(const V& v) : x(Lane<0>(v)), y(Lane<1>(v)), z(Lane<2>(v)) {}
};

template <class V>
class VectorDebuggerProxy<V, 4> final {
public:
    LaneType<V> x;
    LaneType<V> y;
    LaneType<V> z;
    LaneType<V> w;

    explicit VectorDebuggerProxy(const V& v) : x(Lane<0>(v)), y(Lane<1>(v)), z(Lane<2>(v)), w(Lane<3>(v)) {}
};

}  // namespace Vestrel::Mathematics
