// Math::Float3X3: the upper-left block of a Float4X4 and the rotation matrix
// of a quaternion, as their Float3X3 constructors build them.
#pragma once

#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {
class Quaternion;
}

namespace Vestrel::Mathematics::Math {

Mathematics::Float3X3 Float3X3(Mathematics::Float4X4 f4X4);
Mathematics::Float3X3 Float3X3(Mathematics::Quaternion rotation);

}  // namespace Vestrel::Mathematics::Math
