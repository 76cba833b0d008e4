// What every vector test compares with: the raw bits of each lane. `==` of a
// vector is a Bool vector, so EXPECT_EQ cannot compare vectors; instead
//   EXPECT_THAT(actual, SameBits(expected))
// compares every lane's stored bits (a SoftFloat's pattern, an int's two's
// complement, a Bool lane's byte), and failures print lanes in hex.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {

template <Vector V>
using LaneBitArray = std::array<std::uint32_t, LaneCount<V>>;

// The stored bits of every lane, x first.
template <Vector V>
constexpr LaneBitArray<V> LaneBits(const V& v) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return LaneBitArray<V>{[](auto field) -> std::uint32_t {
            if constexpr (std::is_same_v<decltype(field), SoftFloat>) return field.RawValue();
            else return static_cast<std::uint32_t>(field);
        }(LaneField<I>(v))...};
    }(std::make_integer_sequence<int, LaneCount<V>>{});
}

// The vector whose lanes hold exactly these bits (a Bool lane takes the low
// byte).
template <Vector V>
constexpr V FromBits(const LaneBitArray<V>& bits) {
    V v;
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((LaneField<I>(v) = [](std::uint32_t b) {
              using Field = std::remove_cvref_t<decltype(LaneField<0>(v))>;
              if constexpr (std::is_same_v<Field, SoftFloat>) return SoftFloat::FromRaw(b);
              else return static_cast<Field>(b);
          }(bits[I])),
         ...);
    }(std::make_integer_sequence<int, LaneCount<V>>{});
    return v;
}

// "Float4", from the type's text pattern.
template <Vector V>
constexpr std::string_view TypeName() {
    return V::TextPattern.substr(0, V::TextPattern.find('('));
}

// Found by GoogleTest through argument-dependent lookup: Float2(0x3F800000, 0x80000000).
template <Vector V>
void PrintTo(const V& v, std::ostream* os) {
    *os << TypeName<V>() << '(';
    const auto bits = LaneBits(v);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        *os << (i == 0 ? "" : ", ") << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0')
            << bits[i] << std::dec << std::nouppercase << std::setfill(' ');
    }
    *os << ')';
}

namespace Testing {

// Matches a value whose 32-bit parts hold the same bits as expected's. Parts
// reads them (Bits), says what one is called (Noun) and names the k-th (Name).
template <class T, class Parts>
class PartBitsMatcher {
public:
    using is_gtest_matcher = void;

    explicit PartBitsMatcher(T expected) : expected_(expected) {}

    bool MatchAndExplain(const T& actual, std::ostream* os) const {
        const auto want = Parts::Bits(expected_);
        const auto got = Parts::Bits(actual);
        bool same = true;
        for (std::size_t k = 0; k < want.size(); ++k) {
            if (want[k] == got[k]) continue;
            if (os != nullptr) {
                *os << (same ? Parts::Noun : ",") << ' ';
                Parts::Name(*os, k);
            }
            same = false;
        }
        if (!same && os != nullptr) *os << " differ";
        return same;
    }
    void DescribeTo(std::ostream* os) const {
        *os << "has the " << Parts::Noun << " bits of ";
        PrintTo(expected_, os);
    }
    void DescribeNegationTo(std::ostream* os) const {
        *os << "does not have the " << Parts::Noun << " bits of ";
        PrintTo(expected_, os);
    }

private:
    T expected_;
};

// A vector's parts are its lanes, x first.
struct LaneParts {
    static constexpr const char* Noun = "lane";
    template <Vector V>
    static constexpr LaneBitArray<V> Bits(const V& v) {
        return LaneBits(v);
    }
    static void Name(std::ostream& os, std::size_t k) { os << "xyzw"[k]; }
};

template <Vector V>
using SameBitsMatcher = PartBitsMatcher<V, LaneParts>;

// Matches a vector of type V whose lanes hold the same bits as expected.
template <Vector V>
SameBitsMatcher<V> SameBits(V expected) {
    return SameBitsMatcher<V>(expected);
}

// Matches a vector whose lanes hold these bits, x first.
template <Vector V>
SameBitsMatcher<V> HasBits(const LaneBitArray<V>& bits) {
    return SameBitsMatcher<V>(FromBits<V>(bits));
}

// Lane mismatches found in a loop, reported by one assertion at its end:
//   LaneMismatches mismatches;
//   ... mismatches.Check(got, want, [&](std::ostream& os) { os << "Int3 + lane 1"; });
//   EXPECT_EQ(mismatches.Report(), "");
// The lane-wise checks run for every operator of every type, and an
// assertion in each of those loops would be compiled once per operator and
// type; a check is a plain comparison.
class LaneMismatches {
public:
    // Lane bits, shown in hex.
    template <class Describe>
    void Check(std::uint32_t got, std::uint32_t want, Describe describe) {
        if (got == want) return;
        Record(describe, [&](std::ostream& os) { os << std::hex << std::uppercase << "0x" << got << ", want 0x" << want; });
    }
    // Texts, such as error messages.
    template <class Describe>
    void Check(std::string_view got, std::string_view want, Describe describe) {
        if (got == want) return;
        Record(describe, [&](std::ostream& os) { os << '"' << got << "\", want \"" << want << '"'; });
    }
    // Whole vectors by their lane bits, x first; what names the value.
    void CheckLanes(std::span<const std::uint32_t> got, std::span<const std::uint32_t> want, std::string_view what) {
        for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
            Check(got[i], want[i], [&](std::ostream& os) { os << what << " lane " << "xyzw"[i]; });
        }
    }
    // Empty when every check matched; otherwise the first mismatches.
    std::string Report() const {
        if (count_ <= s_shown) return text_;
        return text_ + "... " + std::to_string(count_ - s_shown) + " more\n";
    }

private:
    template <class Describe, class Values>
    void Record(Describe& describe, Values values) {
        ++count_;
        if (count_ > s_shown) return;
        std::ostringstream line;
        describe(line);
        line << ": got ";
        values(line);
        line << '\n';
        text_ += line.str();
    }

    static constexpr int s_shown = 20;
    int count_ = 0;
    std::string text_;
};

// The bits a scalar result is compared by: a SoftFloat's pattern, an int's
// two's complement, 1 or 0 for a bool.
inline std::uint32_t ScalarBits(SoftFloat value) { return value.RawValue(); }
inline std::uint32_t ScalarBits(std::int32_t value) { return static_cast<std::uint32_t>(value); }
inline std::uint32_t ScalarBits(std::uint32_t value) { return value; }
inline std::uint32_t ScalarBits(bool value) { return value ? 1u : 0u; }

// One two-operand operator of vector type V in its three forms, with the
// bits lane i of its result must have for lane values a and b. The forms are
// plain function pointers, so the checking loop below is compiled once per
// result type rather than once per operator.
template <class V, class R>
struct LaneWiseOperator {
    using S = LaneType<V>;
    const char* name;
    R (*vectorVector)(V, V);
    R (*vectorScalar)(V, S);
    R (*scalarVector)(S, V);
    std::uint32_t (*lane)(S, S);
};

// op is a generic lambda applied to vectors and scalars alike; laneRule
// gives the expected bits of one result lane.
template <class V, class Op, class LaneRule>
constexpr auto MakeLaneWise(const char* name, Op, LaneRule) {
    using S = LaneType<V>;
    using R = decltype(Op{}(V{}, V{}));
    return LaneWiseOperator<V, R>{
        name,
        [](V a, V b) { return Op{}(a, b); },
        [](V a, S b) { return Op{}(a, b); },
        [](S a, V b) { return Op{}(a, b); },
        [](S a, S b) { return LaneRule{}(a, b); },
    };
}
// The lane rule of the operator itself on scalars: op(a, b)'s bits.
template <class V, class Op>
constexpr auto MakeLaneWise(const char* name, Op op) {
    return MakeLaneWise<V>(name, op, [](LaneType<V> a, LaneType<V> b) { return ScalarBits(Op{}(a, b)); });
}

template <class V>
struct LaneWiseOperands {
    V lhs, rhs;
    LaneType<V> a, b;  // the scalars of the vector-scalar and scalar-vector forms
};

// Every lane of lhs op rhs, lhs op b and a op rhs against the lane rule on
// the lanes (or scalars) it was computed from.
template <class V, class R>
void CheckLaneWise(LaneMismatches& mismatches, const LaneWiseOperator<V, R>& op,
                   const std::vector<LaneWiseOperands<V>>& operands) {
    for (const LaneWiseOperands<V>& o : operands) {
        const auto both = LaneBits(op.vectorVector(o.lhs, o.rhs));
        const auto vectorScalar = LaneBits(op.vectorScalar(o.lhs, o.b));
        const auto scalarVector = LaneBits(op.scalarVector(o.a, o.rhs));
        for (int lane = 0; lane < LaneCount<V>; ++lane) {
            const auto i = static_cast<std::size_t>(lane);
            const auto where = [&](const char* form) {
                return [&, form](std::ostream& os) {
                    os << form << ' ' << op.name << " lane " << lane << " of ";
                    PrintTo(o.lhs, &os);
                    os << ", ";
                    PrintTo(o.rhs, &os);
                    os << " with scalars 0x" << std::hex << ScalarBits(o.a) << ", 0x" << ScalarBits(o.b);
                };
            };
            mismatches.Check(both[i], op.lane(LaneAt(o.lhs, lane), LaneAt(o.rhs, lane)), where("lhs op rhs"));
            mismatches.Check(vectorScalar[i], op.lane(LaneAt(o.lhs, lane), o.b), where("lhs op b"));
            mismatches.Check(scalarVector[i], op.lane(o.a, LaneAt(o.rhs, lane)), where("a op rhs"));
        }
    }
}

// Shorthands for building expectations from lane values (Raw comes from the
// SoftFloat test support).
inline SoftFloat F(std::int32_t value) { return SoftFloat(value); }

}  // namespace Testing
}  // namespace Vestrel::Mathematics
