// Math::Inverse of a Float4X4 and Float3X3::EulerXYZ beside the same SoftFloat
// operations written out by hand, in the same order, on plain scalars: the
// matrix layer should add nothing, so each matrix column should cost no more
// than its hand-written one (plus 10%). Columns report nanoseconds per matrix.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "bench/bench_support.h"
#include "bench/float_operands.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/matrices/float4x4_inverse_transcription.h"

namespace {

using Vestrel::Mathematics::Float3;
using Vestrel::Mathematics::Float3X3;
using Vestrel::Mathematics::Float4;
using Vestrel::Mathematics::Float4X4;
using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::Elements4x4;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;

constexpr std::size_t Matrices = 256;

// Normal numbers of both signs between 2^-4 and 2^4 for the elements, and
// angles between 2^-4 and 8 radians of both signs.
struct Inputs {
    std::vector<Elements4x4> elements;
    std::vector<Float4X4> matrices;
    std::vector<Float3> angles;

    Inputs() {
        const auto raw = Vestrel::Bench::NormalPatterns(11, Matrices * 16, 123, 131, true);
        const auto rawAngles = Vestrel::Bench::NormalPatterns(12, Matrices * 3, 123, 129, true);
        for (std::size_t i = 0; i < Matrices; ++i) {
            Elements4x4 e;
            for (std::size_t k = 0; k < 16; ++k) e[k] = SoftFloat::FromRaw(raw[16 * i + k]);
            elements.push_back(e);
            matrices.emplace_back(Float4(e[0], e[1], e[2], e[3]), Float4(e[4], e[5], e[6], e[7]),
                                  Float4(e[8], e[9], e[10], e[11]), Float4(e[12], e[13], e[14], e[15]));
            angles.emplace_back(SoftFloat::FromRaw(rawAngles[3 * i]), SoftFloat::FromRaw(rawAngles[3 * i + 1]),
                                SoftFloat::FromRaw(rawAngles[3 * i + 2]));
        }
    }
};

const Inputs& SharedInputs() {
    static const Inputs inputs;
    return inputs;
}

// The nine elements of EulerXYZ, column by column, from its six Sin and Cos
// calls and its closed forms.
std::array<SoftFloat, 9> EulerXYZByHand(SoftFloat x, SoftFloat y, SoftFloat z) {
    const SoftFloat sx = SoftFloatMath::Sin(x), sy = SoftFloatMath::Sin(y), sz = SoftFloatMath::Sin(z);
    const SoftFloat cx = SoftFloatMath::Cos(x), cy = SoftFloatMath::Cos(y), cz = SoftFloatMath::Cos(z);
    return {cy * cz, cy * sz, -sy,
            ((cz * sx) * sy) - (cx * sz), (cx * cz) + ((sx * sy) * sz), cy * sx,
            ((cx * cz) * sy) + (sx * sz), ((cx * sy) * sz) - (cz * sx), cx * cy};
}

template <class T, class Result>
void PerMatrix(benchmark::State& state, Result result) {
    std::vector<T> out(Matrices);
    Vestrel::Bench::ComputeEach(state, out, result);
    state.counters["ns_per_matrix"] = Vestrel::Bench::TimePerItem(static_cast<double>(Matrices));
}

void Float4X4Inverse(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerMatrix<Float4X4>(state, [&](std::size_t i) { return Vestrel::Mathematics::Math::Inverse(in.matrices[i]); });
}
void HandWrittenInverse(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerMatrix<Elements4x4>(state, [&](std::size_t i) { return Vestrel::Mathematics::Testing::TranscribedInverse(in.elements[i]); });
}
void Float3X3EulerXYZ(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerMatrix<Float3X3>(state, [&](std::size_t i) { return Float3X3::EulerXYZ(in.angles[i]); });
}
void HandWrittenEulerXYZ(benchmark::State& state) {
    const Inputs& in = SharedInputs();
    PerMatrix<std::array<SoftFloat, 9>>(state, [&](std::size_t i) {
        const Float3 a = in.angles[i];
        return EulerXYZByHand(a.x, a.y, a.z);
    });
}

BENCHMARK(Float4X4Inverse);
BENCHMARK(HandWrittenInverse);
BENCHMARK(Float3X3EulerXYZ);
BENCHMARK(HandWrittenEulerXYZ);

}  // namespace
