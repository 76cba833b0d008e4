// Scalbn: x * 2^n by at most three SoftFloat multiplications by powers of two.
#include <algorithm>

#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

SoftFloat Scalbn(SoftFloat x, std::int32_t n) {
    constexpr SoftFloat Two127 = Value(0x7F000000u);
    if (n >= 128) {
        x = x * Two127;
        const std::int32_t m = n - 127;
        if (m < 128) {
            n = m;
        } else {
            x = x * Two127;
            n = std::min(n, 381) - 254;
        }
    }
    if (n <= -127) {
        // 2^-102: small steps keep the intermediate normal, so only the last
        // multiplication can drop bits.
        const SoftFloat c = Value(0x00800000u) * Value(0x4B800000u);
        x = x * c;
        const std::int32_t m = n + 102;
        if (m > -127) {
            n = m;
        } else {
            x = x * c;
            n = std::max(n, -330) + 204;
        }
    }
    return x * Value((static_cast<std::uint32_t>(n) << 23) + 0x3F800000u);
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
