/*
 * Keeps the current culture in a thread-local slot, which the scope type overwrites on
 * construction and puts back on destruction.
 */
#include "core/format_provider.h"

namespace Vestrel::Core {

namespace {
FormatProvider& CurrentSlot() {
    thread_local FormatProvider current;
    return current;
}
}  // namespace

const FormatProvider& FormatProvider::Invariant() {
    static const FormatProvider invariant;
    return invariant;
}

const FormatProvider& FormatProvider::Current() { return CurrentSlot(); }

void FormatProvider::SetCurrent(const FormatProvider& provider) { CurrentSlot() = provider; }

// previous_ has to be a copy, because SetCurrent overwrites the very object that Current refers
// to.
CurrentFormatProviderScope::CurrentFormatProviderScope(const FormatProvider& provider)
    : previous_(FormatProvider::Current()) {
    FormatProvider::SetCurrent(provider);
}

CurrentFormatProviderScope::~CurrentFormatProviderScope() { FormatProvider::SetCurrent(previous_); }

}  // namespace Vestrel::Core
