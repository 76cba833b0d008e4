// The Quaternion constructors from rotation matrices, its builders, equality
// text and hash code.
#include "mathematics/transforms/quaternion.h"

#include "mathematics/functions/interpolation.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/transforms/quaternion_operations.h"
#include "mathematics/transforms/component_text.h"

namespace Vestrel::Mathematics {

namespace {

// Builds quaternions from matrices, angles and look directions, and gives their text and hash. The
// six Euler builders end in EulerRotation and differ only in a row of signs, while axis-angle and
// single-axis turns share HalfTurn. Look directions pass through a Float3X3 into the matrix
// constructor, which normalises its result; the angle builders do not.
constexpr SoftFloat Zero = SoftFloat::Zero();
constexpr SoftFloat One = SoftFloat::One();
constexpr SoftFloat MinusOne = SoftFloat::MinusOne();
constexpr SoftFloat Half = SoftFloat::FromRaw(0x3F000000u);
constexpr std::uint32_t SignBit = SoftFloat::SignMask;

// sign must be 0 or SignBit, since another bit would change the magnitude. A NaN flips like other
// values.
SoftFloat Flipped(SoftFloat f, std::uint32_t sign) { return SoftFloat::FromRaw(f.RawValue() ^ sign); }
SoftFloat SignCleared(SoftFloat f) { return SoftFloat::FromRaw(f.RawValue() & ~SignBit); }

// The signs (kx, ky, kz, kw) of the cross terms of one Euler order.
struct EulerSigns {
    SoftFloat kx, ky, kz, kw;
};
// Each sign follows from which of two axes turns first: kx is -1 when y comes before z, ky is 1
// when x comes before z, kz is -1 when x comes before y, and kw is the product of the three. For
// ZXY that gives 1, -1, -1 and 1.
constexpr EulerSigns XYZ{MinusOne, One, MinusOne, One};
constexpr EulerSigns XZY{One, One, MinusOne, MinusOne};
constexpr EulerSigns YXZ{MinusOne, One, One, MinusOne};
constexpr EulerSigns YZX{MinusOne, MinusOne, One, One};
constexpr EulerSigns ZXY{One, MinusOne, MinusOne, One};
constexpr EulerSigns ZYX{One, MinusOne, One, MinusOne};

// The closed form of every Euler order over the half-angle sines and
// cosines; the signs are real multiplications. sy * sz is used twice.
Quaternion EulerRotation(SoftFloat x, SoftFloat y, SoftFloat z, const EulerSigns& k) {
    const SoftFloat hx = Half * x, hy = Half * y, hz = Half * z;
    const SoftFloat sx = SoftFloatMath::Sin(hx), sy = SoftFloatMath::Sin(hy), sz = SoftFloatMath::Sin(hz);
    const SoftFloat cx = SoftFloatMath::Cos(hx), cy = SoftFloatMath::Cos(hy), cz = SoftFloatMath::Cos(hz);
    const SoftFloat sysz = sy * sz;
    // With x = y = 90 degrees and z = 0, the x, y and w parts come to about 0.5 and the z part to
    // about 0.5 * kz: negative for XYZ, positive for YXZ.
    return Quaternion(((sx * cy) * cz) + ((sysz * cx) * k.kx), ((sy * cx) * cz) + (((sx * sz) * cy) * k.ky),
                      ((sz * cx) * cy) + (((sx * sy) * cz) * k.kz), ((cx * cy) * cz) + ((sysz * sx) * k.kw));
}

// The half-angle sine and cosine of a single-axis rotation.
struct HalfTurn {
    SoftFloat s, c;
    // Sin is an approximation, so s*s + c*c is only near 1: at 90 degrees both are about 0.706 and
    // the sum about 0.997.
    explicit HalfTurn(SoftFloat angle) : s(SoftFloatMath::Sin(Half * angle)), c(SoftFloatMath::Cos(Half * angle)) {}
};

}  // namespace

Quaternion::Quaternion(Float3X3 m) {
    const std::uint32_t su = m.c0.x.RawValue() & SignBit;
    const SoftFloat t = m.c1.y + Flipped(m.c2.z, su);
    const std::uint32_t st = t.RawValue() & SignBit;
    const SoftFloat tr = One + SoftFloat::Abs(m.c0.x);
    // For a rotation matrix the first lane is four times the square of one component, and the
    // others are four times its products with the other three. The first lane is at least 1, so
    // the length below is not zero.
    Float4 lanes(tr + SignCleared(t), m.c0.y + Flipped(Flipped(m.c1.x, SignBit ^ su), st),
                 m.c2.x + Flipped(Flipped(m.c0.z, st), SignBit), m.c1.z + Flipped(m.c2.y, SignBit ^ su));
    // The two swaps move each lane to its component's place. A half turn about y has the diagonal
    // -1, 1, -1: su is set, t is 2, and the first lane, 4, moves to z here and to y by the
    // reversal.
    if (su != 0) lanes = Float4(lanes.z, lanes.w, lanes.x, lanes.y);
    if (st == 0) lanes = Float4(lanes.w, lanes.z, lanes.y, lanes.x);
    // The common factor cancels: the identity matrix gives lanes (0, 0, 0, 4), r = 0.25 and so (0,
    // 0, 0, 1). A NaN in any matrix entry makes all four components NaN.
    const SoftFloat r = One / SoftFloatMath::Sqrt(Math::Dot(lanes, lanes));
    value = r * lanes;
}

Quaternion::Quaternion(Float4X4 m) : Quaternion(Float3X3(m)) {}

Quaternion Quaternion::AxisAngle(Float3 axis, SoftFloat angle) {
    const HalfTurn turn(angle);
    return Quaternion(Float4(axis * turn.s, turn.c));
}

Quaternion Quaternion::EulerXYZ(Float3 xyz) { return EulerXYZ(xyz.x, xyz.y, xyz.z); }
Quaternion Quaternion::EulerXZY(Float3 xyz) { return EulerXZY(xyz.x, xyz.y, xyz.z); }
Quaternion Quaternion::EulerYXZ(Float3 xyz) { return EulerYXZ(xyz.x, xyz.y, xyz.z); }
Quaternion Quaternion::EulerYZX(Float3 xyz) { return EulerYZX(xyz.x, xyz.y, xyz.z); }
Quaternion Quaternion::EulerZXY(Float3 xyz) { return EulerZXY(xyz.x, xyz.y, xyz.z); }
Quaternion Quaternion::EulerZYX(Float3 xyz) { return EulerZYX(xyz.x, xyz.y, xyz.z); }
Quaternion Quaternion::EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerRotation(x, y, z, XYZ); }
Quaternion Quaternion::EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerRotation(x, y, z, XZY); }
Quaternion Quaternion::EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerRotation(x, y, z, YXZ); }
Quaternion Quaternion::EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerRotation(x, y, z, YZX); }
Quaternion Quaternion::EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerRotation(x, y, z, ZXY); }
Quaternion Quaternion::EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerRotation(x, y, z, ZYX); }

Quaternion Quaternion::Euler(Float3 xyz, Math::RotationOrder order) { return Euler(xyz.x, xyz.y, xyz.z, order); }

// Every byte is a possible order; those outside the six read no table.
Quaternion Quaternion::Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order) {
    using enum Math::RotationOrder;
    // Inside this function using enum makes XYZ and the rest name the orders; without it the
    // labels would find the sign tables of the same names.
    switch (order) {
        case XYZ: return EulerXYZ(x, y, z);
        case XZY: return EulerXZY(x, y, z);
        case YXZ: return EulerYXZ(x, y, z);
        case YZX: return EulerYZX(x, y, z);
        case ZXY: return EulerZXY(x, y, z);  // also Default
        case ZYX: return EulerZYX(x, y, z);
        default: return Identity();
    }
}

Quaternion Quaternion::RotateX(SoftFloat angle) {
    const HalfTurn turn(angle);
    return Quaternion(turn.s, Zero, Zero, turn.c);
}
Quaternion Quaternion::RotateY(SoftFloat angle) {
    const HalfTurn turn(angle);
    return Quaternion(Zero, turn.s, Zero, turn.c);
}
Quaternion Quaternion::RotateZ(SoftFloat angle) {
    const HalfTurn turn(angle);
    return Quaternion(Zero, Zero, turn.s, turn.c);
}

Quaternion Quaternion::LookRotation(Float3 forward, Float3 up) {
    return Quaternion(Float3X3::LookRotation(forward, up));
}
Quaternion Quaternion::LookRotationSafe(Float3 forward, Float3 up) {
    return Quaternion(Float3X3::LookRotationSafe(forward, up));
}

std::int32_t Quaternion::GetHashCode() const { return static_cast<std::int32_t>(Math::Hash(*this)); }

namespace {
// Both ToString forms must pass x, y, z, w in this order; the f after each brace is literal text.
constexpr std::string_view TextPattern = "quaternion({0}f, {1}f, {2}f, {3}f)";
}  // namespace

std::string Quaternion::ToString() const {
    return ComponentText::Fill(TextPattern, ComponentText::Plain{}, value.x, value.y, value.z, value.w);
}

std::string Quaternion::ToString(std::string_view format, const Core::FormatProvider& provider) const {
    return ComponentText::Fill(TextPattern, ComponentText::Formatted{format, provider}, value.x, value.y, value.z, value.w);
}

}  // namespace Vestrel::Mathematics
