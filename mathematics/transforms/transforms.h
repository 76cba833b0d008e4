// Quaternion and RigidTransform with their builders, their Math sections and
// construction functions (Math::Quaternion(...), Math::RigidTransform(...)),
// beside the matrix products of Math::Mul. Inside namespace Math the names
// Quaternion and RigidTransform are the construction functions: write
// Mathematics::Quaternion for the type there. Include this header to use any
// of them.
#pragma once

#include "mathematics/matrices/matrix_product.h"
#include "mathematics/transforms/quaternion.h"
#include "mathematics/transforms/quaternion_operations.h"
#include "mathematics/transforms/rigid_transform.h"
#include "mathematics/transforms/rigid_transform_operations.h"
#include "mathematics/transforms/transform_constructor_functions.h"
