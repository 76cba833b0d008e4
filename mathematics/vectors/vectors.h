// The twelve vector types of the math package, Float2-4, Int2-4, UInt2-4 and
// Bool2-4, with their lane-wise operators, conversions, swizzles, hashes
// (Math::Hash, Math::HashWide), shuffles (Math::Shuffle) and constructor
// functions (Math::Float4(...)). Include this header to use any of them.
#pragma once

#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/vector_constructor_functions.h"
#include "mathematics/vectors/vector_conversions.h"
#include "mathematics/vectors/vector_hash.h"
#include "mathematics/vectors/vector_shuffle.h"
