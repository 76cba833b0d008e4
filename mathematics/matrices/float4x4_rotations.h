// Math::Float4X4: the rotation-and-translation matrices of a Float3X3, a
// quaternion or a rigid transform, as their Float4X4 constructors build them.
#pragma once

#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {
class Quaternion;
class RigidTransform;
}  // namespace Vestrel::Mathematics

namespace Vestrel::Mathematics::Math {

Mathematics::Float4X4 Float4X4(Mathematics::Float3X3 rotation, Mathematics::Float3 translation);
Mathematics::Float4X4 Float4X4(Mathematics::Quaternion rotation, Mathematics::Float3 translation);
Mathematics::Float4X4 Float4X4(Mathematics::RigidTransform transform);

}  // namespace Vestrel::Mathematics::Math
