// The members every vector type shares, written once over the lanes: the
// indexer, value equality, equality with a boxed value, the hash code, the
// text forms and the debugger's view V::DebuggerProxy. A vector type V
// inherits them from VectorMembers<V> (through its family's operator base)
// and gives only its text pattern, V::TextPattern, e.g.
// "Float4({0}f, {1}f, {2}f, {3}f)".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/composite_format.h"
#include "core/format_provider.h"
#include "core/number_text.h"
#include "core/object.h"
#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/vector_debugger_proxy.h"
#include "mathematics/vectors/vector_hash.h"

namespace Vestrel::Mathematics {

namespace LaneText {
inline std::string Of(SoftFloat lane) { return lane.ToString(); }
inline std::string Of(std::int32_t lane) { return Core::FormatInt32(lane); }
inline std::string Of(std::uint32_t lane) { return Core::FormatUInt32(lane); }
inline std::string Of(bool lane) { return lane ? "True" : "False"; }

inline std::string Of(SoftFloat lane, std::string_view format, const Core::FormatProvider& provider) {
    return lane.ToString(format, provider);
}
inline std::string Of(std::int32_t lane, std::string_view format, const Core::FormatProvider& provider) {
    return Core::FormatInt32(lane, format, provider);
}
inline std::string Of(std::uint32_t lane, std::string_view format, const Core::FormatProvider& provider) {
    return Core::FormatUInt32(lane, format, provider);
}
}  // namespace LaneText

template <class V>
class VectorMembers {
public:
    // A copy of the lanes in public fields x, y, z, w, for a debugger to show.
    using DebuggerProxy = VectorDebuggerProxy<V>;

    // Lane index (0 = x, 1 = y, 2 = z, 3 = w). Outside 0 to the lane count
    // minus 1 it throws std::out_of_range.
    constexpr LaneType<V> operator[](int index) const { return LaneAt(Self(), index); }
    // The lane to write: its field, or for a Bool lane (a byte) a
    // BoolLaneReference, which reads as bool and stores true as 1, false as 0.
    constexpr LaneReference<V> operator[](int index) { return LaneReferenceAt(Self(), index); }

    // Every lane equal by its own ==, compared x first; the first unequal
    // lane ends the comparison. A float vector with a NaN lane is therefore
    // not equal to itself, and +0 equals -0.
    constexpr bool Equals(const V& rhs) const {
        return AllLanes([](auto a, auto b) { return a == b; }, Self(), rhs);
    }
    // o must hold a V: an empty Object throws Core::NullReferenceException,
    // any other type (other vector types included) Core::InvalidCastException.
    bool Equals(const Core::Object& o) const { return Equals(o.Unbox<V>()); }

    // Math::Hash of the value read as a signed int. It works on the raw bits,
    // so float vectors that are Equals can hash differently (+0 against -0).
    constexpr std::int32_t GetHashCode() const { return static_cast<std::int32_t>(Math::Hash(Self())); }

    // The type's pattern filled with each lane's text in the current culture.
    std::string ToString() const {
        return Text(Core::FormatProvider::Current(), [](LaneType<V> lane) { return LaneText::Of(lane); });
    }
    // Each lane's text under format and provider, x first; a format the lane
    // formatting rejects throws there and no text is returned.
    std::string ToString(std::string_view format, const Core::FormatProvider& provider) const
        requires(!BoolVector<V>)
    {
        return Text(provider, [&](LaneType<V> lane) { return LaneText::Of(lane, format, provider); });
    }

private:
    constexpr const V& Self() const { return static_cast<const V&>(*this); }
    constexpr V& Self() { return static_cast<V&>(*this); }

    template <class LaneToText>
    std::string Text(const Core::FormatProvider& provider, LaneToText laneText) const {
        return [&]<int... I>(std::integer_sequence<int, I...>) {
            // A braced list evaluates its elements in order, so the lanes are
            // formatted x first.
            return Core::FormatComposite(provider, V::TextPattern, {Core::FormatArgument(laneText(Lane<I>(Self())))...});
        }(std::make_integer_sequence<int, LaneCount<V>>{});
    }
};

}  // namespace Vestrel::Mathematics
