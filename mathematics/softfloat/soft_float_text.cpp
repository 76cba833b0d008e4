// The text forms of SoftFloat: the text of the float with the same bits.
#include "core/number_text.h"
#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics {

// Every text form converts the value to a native float and hands it to Core::FormatSingle. The
// forms differ only in the format, empty when the caller gives none, and in the provider, which is
// the current one, the caller's or the invariant one.
std::string SoftFloat::ToString() const {
    return Core::FormatSingle(static_cast<float>(*this), {}, Core::FormatProvider::Current());
}

std::string SoftFloat::ToString(std::string_view format) const {
    return Core::FormatSingle(static_cast<float>(*this), format, Core::FormatProvider::Current());
}

std::string SoftFloat::ToString(const Core::FormatProvider& provider) const {
    return Core::FormatSingle(static_cast<float>(*this), {}, provider);
}

std::string SoftFloat::ToString(std::string_view format, const Core::FormatProvider& provider) const {
    return Core::FormatSingle(static_cast<float>(*this), format, provider);
}

// The current provider is not consulted, so the text stays the same whatever the culture.
std::string SoftFloat::ToStringInv() const {
    return Core::FormatSingle(static_cast<float>(*this), {}, Core::FormatProvider::Invariant());
}

}  // namespace Vestrel::Mathematics
