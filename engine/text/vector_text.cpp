/*
 * Formats vectors, quaternions and colours as bracketed lists of their components in declared
 * argument order, all through Join.
 */
#include "engine/text/vector_text.h"

#include <initializer_list>

#include "core/format_provider.h"
#include "core/number_text.h"

namespace Vestrel::Engine {

namespace {

std::string Join(std::initializer_list<float> components) {
    std::string text = "(";
    bool first = true;
    for (float component : components) {
        if (!first) text += ", ";
        // The invariant provider keeps the output independent of locale, so a decimal comma cannot
        // be confused with the separator: 1 and 2.5 give (1.00, 2.50).
        text += Core::FormatSingle(component, "F2", Core::FormatProvider::Invariant());
        first = false;
    }
    return text + ")";
}

}  // namespace

std::string ToString(Vector2 value) { return Join({value.x, value.y}); }
std::string ToString(Vector3 value) { return Join({value.x, value.y, value.z}); }
std::string ToString(Quaternion value) { return Join({value.x, value.y, value.z, value.w}); }
std::string ToString(Color value) { return Join({value.r, value.g, value.b, value.a}); }

}  // namespace Vestrel::Engine
