// V::DebuggerProxy of the twelve vector types: a copy of the lanes in public
// lower-case fields of the lane value type, Bool2's included.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::Raw;
using Testing::ScalarBits;

// The fields the proxy of V has, and their type.
template <class V>
constexpr bool FieldsAreLanes() {
    using P = typename V::DebuggerProxy;
    using L = LaneType<V>;
    bool fields = std::is_same_v<decltype(P::x), L> && std::is_same_v<decltype(P::y), L>;
    if constexpr (LaneCount<V> > 2) fields = fields && std::is_same_v<decltype(P::z), L>;
    else fields = fields && !requires(P p) { p.z; };
    if constexpr (LaneCount<V> > 3) fields = fields && std::is_same_v<decltype(P::w), L>;
    else fields = fields && !requires(P p) { p.w; };
    return fields;
}
template <class... V>
constexpr bool ProxiesCopyLanes() {
    return ((FieldsAreLanes<V>() && std::is_constructible_v<typename V::DebuggerProxy, V> &&
             !std::is_convertible_v<V, typename V::DebuggerProxy> &&
             !std::is_default_constructible_v<typename V::DebuggerProxy>) && ...);
}
static_assert(ProxiesCopyLanes<Float2, Float3, Float4, Int2, Int3, Int4, UInt2, UInt3, UInt4, Bool2, Bool3, Bool4>());
// Bool2 stores X and Y; its view reads them as x and y.
static_assert(std::is_same_v<decltype(Bool2::DebuggerProxy::x), bool> && std::is_same_v<decltype(Bool2{}.X), std::uint8_t>);

// The proxy's fields as lane bits, x first.
template <Vector V>
LaneBitArray<V> ProxyBits(const typename V::DebuggerProxy& proxy) {
    LaneBitArray<V> bits{ScalarBits(proxy.x), ScalarBits(proxy.y)};
    if constexpr (LaneCount<V> > 2) bits[2] = ScalarBits(proxy.z);
    if constexpr (LaneCount<V> > 3) bits[3] = ScalarBits(proxy.w);
    return bits;
}

template <Vector V>
void ExpectProxyOf(const V& v) {
    const typename V::DebuggerProxy proxy(v);
    EXPECT_EQ(ProxyBits<V>(proxy), LaneBits(v)) << TypeName<V>();
}

TEST(VectorDebuggerProxy, HoldsEveryLaneOfTheVectorItWasMadeFrom) {
    // Distinct lanes, so a lane copied into the wrong field shows; float lanes
    // keep their bits (a NaN payload, -0).
    ExpectProxyOf(Float2(Raw(0xFFC00001u), Raw(0x80000000u)));
    ExpectProxyOf(Float3(F(1), Raw(0x7F800000u), F(-3)));
    ExpectProxyOf(Float4(F(1), F(2), Raw(0x00000001u), Raw(0x7FC00000u)));
    ExpectProxyOf(Int2(-1, 2));
    ExpectProxyOf(Int3(1, -2147483647 - 1, 3));
    ExpectProxyOf(Int4(1, 2, 3, -4));
    ExpectProxyOf(UInt2(4294967295u, 2));
    ExpectProxyOf(UInt3(1, 2, 0x80000000u));
    ExpectProxyOf(UInt4(1, 2, 3, 4));
    ExpectProxyOf(Bool2(true, false));
    ExpectProxyOf(Bool2(false, true));
    ExpectProxyOf(Bool3(false, true, true));
    ExpectProxyOf(Bool4(true, false, false, true));
}

TEST(VectorDebuggerProxy, IsACopyNotAView) {
    Float2 v(F(1), F(2));
    const Float2::DebuggerProxy proxy(v);
    v.x = F(5);
    EXPECT_EQ(proxy.x.RawValue(), F(1).RawValue());
    Bool2 b(true, true);
    const Bool2::DebuggerProxy bools(b);
    b[1] = false;
    EXPECT_TRUE(bools.x);
    EXPECT_TRUE(bools.y);
}

}  // namespace
}  // namespace Vestrel::Mathematics
