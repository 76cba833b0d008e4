// SoftFloat against an untyped, boxed value: Equals(Object) and
// CompareTo(Object).
#include "core/errors.h"
#include "core/object.h"
#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics {

bool SoftFloat::Equals(const Core::Object& obj) const {
    // A failed unbox gives a null pointer and counts as unequal; the short-circuit keeps it from
    // being dereferenced.
    const SoftFloat* other = obj.TryUnbox<SoftFloat>();
    return other != nullptr && Equals(*other);
}

int SoftFloat::CompareTo(const Core::Object& obj) const {
    const SoftFloat* other = obj.TryUnbox<SoftFloat>();
    // Unlike Equals, a failed unbox throws here, since any int returned would claim an ordering.
    if (other == nullptr) throw Core::ArgumentException("obj");
    return CompareTo(*other);
}

}  // namespace Vestrel::Mathematics
