// The Float3X3 rotations from three Euler angles, one closed form per order,
// and the dispatch on Math::RotationOrder.
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"

namespace Vestrel::Mathematics {

namespace {

// The six values every order starts from, taken in this order.
struct EulerSinCos {
    SoftFloat sx, sy, sz, cx, cy, cz;
};

EulerSinCos SinCosOf(Float3 xyz) {
    return {SoftFloatMath::Sin(xyz.x), SoftFloatMath::Sin(xyz.y), SoftFloatMath::Sin(xyz.z),
            SoftFloatMath::Cos(xyz.x), SoftFloatMath::Cos(xyz.y), SoftFloatMath::Cos(xyz.z)};
}

}  // namespace

// Each builder is, as real numbers, R_third * R_second * R_first of the
// single-axis rotations; the bits come from its own closed form. A cell that
// is one sine copies its bits, and (-c) * s flips before the product.

Float3X3 Float3X3::EulerXYZ(Float3 xyz) {
    const auto [sx, sy, sz, cx, cy, cz] = SinCosOf(xyz);
    return Float3X3(Float3(cy * cz, cy * sz, -sy),
                    Float3(((cz * sx) * sy) - (cx * sz), (cx * cz) + ((sx * sy) * sz), cy * sx),
                    Float3(((cx * cz) * sy) + (sx * sz), ((cx * sy) * sz) - (cz * sx), cx * cy));
}

Float3X3 Float3X3::EulerXZY(Float3 xyz) {
    const auto [sx, sy, sz, cx, cy, cz] = SinCosOf(xyz);
    return Float3X3(Float3(cy * cz, sz, (-cz) * sy),
                    Float3((sx * sy) - ((cx * cy) * sz), cx * cz, (cy * sx) + ((cx * sy) * sz)),
                    Float3((cx * sy) + ((cy * sx) * sz), (-cz) * sx, (cx * cy) - ((sx * sy) * sz)));
}

Float3X3 Float3X3::EulerYXZ(Float3 xyz) {
    const auto [sx, sy, sz, cx, cy, cz] = SinCosOf(xyz);
    return Float3X3(Float3((cy * cz) - ((sx * sy) * sz), ((cz * sx) * sy) + (cy * sz), (-cx) * sy),
                    Float3((-cx) * sz, cx * cz, sx),
                    Float3((cz * sy) + ((cy * sx) * sz), (sy * sz) - ((cy * cz) * sx), cx * cy));
}

Float3X3 Float3X3::EulerYZX(Float3 xyz) {
    const auto [sx, sy, sz, cx, cy, cz] = SinCosOf(xyz);
    return Float3X3(Float3(cy * cz, (sx * sy) + ((cx * cy) * sz), ((cy * sx) * sz) - (cx * sy)),
                    Float3(-sz, cx * cz, cz * sx),
                    Float3(cz * sy, ((cx * sy) * sz) - (cy * sx), (cx * cy) + ((sx * sy) * sz)));
}

Float3X3 Float3X3::EulerZXY(Float3 xyz) {
    const auto [sx, sy, sz, cx, cy, cz] = SinCosOf(xyz);
    return Float3X3(Float3((cy * cz) + ((sx * sy) * sz), cx * sz, ((cy * sx) * sz) - (cz * sy)),
                    Float3(((cz * sx) * sy) - (cy * sz), cx * cz, ((cy * cz) * sx) + (sy * sz)),
                    Float3(cx * sy, -sx, cx * cy));
}

Float3X3 Float3X3::EulerZYX(Float3 xyz) {
    const auto [sx, sy, sz, cx, cy, cz] = SinCosOf(xyz);
    return Float3X3(Float3(cy * cz, ((cz * sx) * sy) + (cx * sz), (sx * sz) - ((cx * cz) * sy)),
                    Float3((-cy) * sz, (cx * cz) - ((sx * sy) * sz), (cz * sx) + ((cx * sy) * sz)),
                    Float3(sy, (-cy) * sx, cx * cy));
}

Float3X3 Float3X3::EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerXYZ(Float3(x, y, z)); }
Float3X3 Float3X3::EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerXZY(Float3(x, y, z)); }
Float3X3 Float3X3::EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerYXZ(Float3(x, y, z)); }
Float3X3 Float3X3::EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerYZX(Float3(x, y, z)); }
Float3X3 Float3X3::EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerZXY(Float3(x, y, z)); }
Float3X3 Float3X3::EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerZYX(Float3(x, y, z)); }

// Values 6 to 255 take no sine or cosine and give the identity.
Float3X3 Float3X3::Euler(Float3 xyz, Math::RotationOrder order) {
    switch (order) {
        case Math::RotationOrder::XYZ: return EulerXYZ(xyz);
        case Math::RotationOrder::XZY: return EulerXZY(xyz);
        case Math::RotationOrder::YXZ: return EulerYXZ(xyz);
        case Math::RotationOrder::YZX: return EulerYZX(xyz);
        case Math::RotationOrder::ZXY: return EulerZXY(xyz);
        case Math::RotationOrder::ZYX: return EulerZYX(xyz);
        default: return identity;
    }
}

Float3X3 Float3X3::Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order) {
    return Euler(Float3(x, y, z), order);
}

}  // namespace Vestrel::Mathematics
