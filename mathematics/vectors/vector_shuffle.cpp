/*
 * Names shuffle components and raises the error for invalid ones, so the constexpr selection in
 * the header holds only a call on its failing path.
 */
#include "mathematics/vectors/vector_shuffle.h"

#include <array>
#include <string_view>

#include "core/errors.h"

namespace Vestrel::Mathematics::Math {

std::string ToString(ShuffleComponent component) {
    static constexpr std::array<std::string_view, 8> s_names = {"LeftX",  "LeftY",  "LeftZ",  "LeftW",
                                                                "RightX", "RightY", "RightZ", "RightW"};
    const auto value = static_cast<unsigned>(component);
    // The bound check comes first because a cast can give any byte: 6 yields "RightZ", 9 has no
    // name and yields "9".
    if (value < s_names.size()) return std::string(s_names[value]);
    return std::to_string(value);
}

namespace Detail {

void ThrowInvalidShuffleComponent(ShuffleComponent component, bool bare) {
    if (bare) throw Core::ArgumentException("Invalid shuffle component");
    throw Core::ArgumentException("Invalid shuffle component: " + ToString(component));
}

}  // namespace Detail

}  // namespace Vestrel::Mathematics::Math
