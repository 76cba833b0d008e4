// The RigidTransform section of Math.
#include "mathematics/transforms/rigid_transform_operations.h"

#include "mathematics/vectors/vector_hash.h"

namespace Vestrel::Mathematics::Math {

namespace {
// The factor of the translation's hashes.
constexpr std::uint32_t TranslationHashFactor = 0xC5C5394Bu;
}  // namespace

Mathematics::RigidTransform Inverse(Mathematics::RigidTransform t) {
    const Mathematics::Quaternion q = Inverse(t._rot);
    // Undoing v -> R v + t gives R⁻¹ v - R⁻¹ t, so -t._pos is turned by the inverted q, not by
    // t._rot. With a quarter turn taking x to y and translation (1, 0, 0), the result's
    // translation is (0, 1, 0), up to rounding.
    return Mathematics::RigidTransform(q, Mul(q, -t._pos));
}

Mathematics::RigidTransform Mul(Mathematics::RigidTransform a, Mathematics::RigidTransform b) {
    // Applying a to b's output also turns b._pos, so swapping the arguments generally changes the
    // result.
    return Mathematics::RigidTransform(Mul(a._rot, b._rot), Mul(a._rot, b._pos) + a._pos);
}

Mathematics::Float4 Mul(Mathematics::RigidTransform a, Mathematics::Float4 pos) {
    // There is no divide by w: w = 2 adds a._pos twice over.
    return Mathematics::Float4(Mul(a._rot, pos.xyz()) + (a._pos * pos.w), pos.w);
}

Mathematics::Float3 Rotate(Mathematics::RigidTransform a, Mathematics::Float3 dir) { return Mul(a._rot, dir); }

Mathematics::Float3 Transform(Mathematics::RigidTransform a, Mathematics::Float3 pos) {
    return Mul(a._rot, pos) + a._pos;
}

std::uint32_t Hash(Mathematics::RigidTransform t) {
    // The factor is odd, so for equal rotations the sums collide only when the translation hashes
    // do.
    return Hash(t._rot) + TranslationHashFactor * Hash(t._pos);
}

Mathematics::UInt4 HashWide(Mathematics::RigidTransform t) {
    const Mathematics::UInt4 h = HashWide(t._rot);
    const Mathematics::UInt3 g = HashWide(t._pos);
    // g has three lanes, so a change in g.z alters both z and w.
    return Mathematics::UInt4(h.x + TranslationHashFactor * g.x, h.y + TranslationHashFactor * g.y,
                              h.z + TranslationHashFactor * g.z, h.w + TranslationHashFactor * g.z);
}

}  // namespace Vestrel::Mathematics::Math
