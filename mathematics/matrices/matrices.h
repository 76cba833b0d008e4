// The matrix types of the math package: the SoftFloat matrices Float2X2 to
// Float4X4, the Int, UInt and Bool matrices of every shape from 2x2 to 4x4,
// with their element-wise operators, conversions, hashes (Math::Hash,
// Math::HashWide), Math::Transpose, the determinants of Int2x2, Int3x3 and
// Int4x4 (Math::Determinant) and constructor functions (Math::Float2x2(...),
// Math::Int3x2(...)); the rotation, scale, look, transform and projection
// builders of Float2X2, Float3X3 and Float4X4 with Math::Float3X3,
// Math::Float4X4, Math::Rotate and Math::Transform; the inverses,
// determinants and Orthonormalize of the float matrices; the products
// Math::Mul over SoftFloat, int and uint. Inside namespace
// Math the names Float3X3 and Float4X4 are those builder functions: write
// Mathematics::Float3X3 for the type there. Include this header to use any of
// them.
#pragma once

#include "mathematics/matrices/bool_matrices.h"
#include "mathematics/matrices/float2x2.h"
#include "mathematics/matrices/float2x3.h"
#include "mathematics/matrices/float2x4.h"
#include "mathematics/matrices/float3x2.h"
#include "mathematics/matrices/float3x3.h"
#include "mathematics/matrices/float3x4.h"
#include "mathematics/matrices/float4x2.h"
#include "mathematics/matrices/float4x3.h"
#include "mathematics/matrices/float4x4.h"
#include "mathematics/matrices/float4x4_inverse.h"
#include "mathematics/matrices/float4x4_rotations.h"
#include "mathematics/matrices/float4x4_transforms.h"
#include "mathematics/matrices/integer_determinant.h"
#include "mathematics/matrices/integer_matrices.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_constructor_functions.h"
#include "mathematics/matrices/matrix_hash.h"
#include "mathematics/matrices/matrix_product.h"
#include "mathematics/matrices/matrix_transpose.h"
#include "mathematics/matrices/rotation_builders.h"
#include "mathematics/matrices/rotation_order.h"
#include "mathematics/matrices/small_matrix_inverses.h"
