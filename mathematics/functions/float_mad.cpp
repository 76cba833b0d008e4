// The one Math function that computes with the processor's floating-point
// unit. The project builds with -ffp-contract=off, so the product below is
// rounded to single precision before the addition.
#include "mathematics/functions/interpolation.h"

namespace Vestrel::Mathematics::Math {

float Mad(float a, float b, float c) {
    const float product = a * b;
    return product + c;
}

}  // namespace Vestrel::Mathematics::Math
