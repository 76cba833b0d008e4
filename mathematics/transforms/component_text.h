// The text forms of Quaternion and RigidTransform: a composite pattern filled
// with the texts of their SoftFloat components, in placeholder order.
#pragma once

#include <string>
#include <string_view>

#include "core/composite_format.h"
#include "core/format_provider.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vector_members.h"

namespace Vestrel::Mathematics::ComponentText {

// A component's text in the current culture.
struct Plain {
    std::string operator()(SoftFloat f) const { return LaneText::Of(f); }
};
// A component's text under format and provider; the pattern itself is filled
// without the provider.
struct Formatted {
    std::string_view format;
    const Core::FormatProvider& provider;
    std::string operator()(SoftFloat f) const { return LaneText::Of(f, format, provider); }
};

// A braced list evaluates its elements in order: placeholder 0 first.
template <class Text, class... Components>
std::string Fill(std::string_view pattern, const Text& text, Components... components) {
    return Core::FormatComposite(pattern, {Core::FormatArgument(text(components))...});
}

}  // namespace Vestrel::Mathematics::ComponentText
