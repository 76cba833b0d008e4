// The constructors that turn a vector of one family into a vector of another,
// lane by lane under the rules of lane_conversions.h. They are defined here,
// once every vector type is complete, because the families refer to each
// other in a circle (Float4 from Int4, Int4 from Float4).
#pragma once

#include "mathematics/vectors/bool2.h"
#include "mathematics/vectors/bool3.h"
#include "mathematics/vectors/bool4.h"
#include "mathematics/vectors/float2.h"
#include "mathematics/vectors/float3.h"
#include "mathematics/vectors/float4.h"
#include "mathematics/vectors/int2.h"
#include "mathematics/vectors/int3.h"
#include "mathematics/vectors/int4.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/uint2.h"
#include "mathematics/vectors/uint3.h"
#include "mathematics/vectors/uint4.h"

namespace Vestrel::Mathematics {

constexpr Float2::Float2(Bool2 v) : Float2(ConvertVector<Float2>(v)) {}
constexpr Float2::Float2(Int2 v) : Float2(ConvertVector<Float2>(v)) {}
constexpr Float2::Float2(UInt2 v) : Float2(ConvertVector<Float2>(v)) {}
constexpr Int2::Int2(Bool2 v) : Int2(ConvertVector<Int2>(v)) {}
constexpr Int2::Int2(UInt2 v) : Int2(ConvertVector<Int2>(v)) {}
constexpr Int2::Int2(Float2 v) : Int2(ConvertVector<Int2>(v)) {}
constexpr UInt2::UInt2(Bool2 v) : UInt2(ConvertVector<UInt2>(v)) {}
constexpr UInt2::UInt2(Int2 v) : UInt2(ConvertVector<UInt2>(v)) {}
constexpr UInt2::UInt2(Float2 v) : UInt2(ConvertVector<UInt2>(v)) {}

constexpr Float3::Float3(Bool3 v) : Float3(ConvertVector<Float3>(v)) {}
constexpr Float3::Float3(Int3 v) : Float3(ConvertVector<Float3>(v)) {}
constexpr Float3::Float3(UInt3 v) : Float3(ConvertVector<Float3>(v)) {}
constexpr Int3::Int3(Bool3 v) : Int3(ConvertVector<Int3>(v)) {}
constexpr Int3::Int3(UInt3 v) : Int3(ConvertVector<Int3>(v)) {}
constexpr Int3::Int3(Float3 v) : Int3(ConvertVector<Int3>(v)) {}
constexpr UInt3::UInt3(Bool3 v) : UInt3(ConvertVector<UInt3>(v)) {}
constexpr UInt3::UInt3(Int3 v) : UInt3(ConvertVector<UInt3>(v)) {}
constexpr UInt3::UInt3(Float3 v) : UInt3(ConvertVector<UInt3>(v)) {}

constexpr Float4::Float4(Bool4 v) : Float4(ConvertVector<Float4>(v)) {}
constexpr Float4::Float4(Int4 v) : Float4(ConvertVector<Float4>(v)) {}
constexpr Float4::Float4(UInt4 v) : Float4(ConvertVector<Float4>(v)) {}
constexpr Int4::Int4(Bool4 v) : Int4(ConvertVector<Int4>(v)) {}
constexpr Int4::Int4(UInt4 v) : Int4(ConvertVector<Int4>(v)) {}
constexpr Int4::Int4(Float4 v) : Int4(ConvertVector<Int4>(v)) {}
constexpr UInt4::UInt4(Bool4 v) : UInt4(ConvertVector<UInt4>(v)) {}
constexpr UInt4::UInt4(Int4 v) : UInt4(ConvertVector<UInt4>(v)) {}
constexpr UInt4::UInt4(Float4 v) : UInt4(ConvertVector<UInt4>(v)) {}

}  // namespace Vestrel::Mathematics
