/*
 * Demangles a type's name, falling back to the raw one on failure, and cuts off its enclosing
 * scopes.
 */
#include "gameplay/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vestrel::Game {

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer that the caller owns, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep what follows the last "::" outside any template argument list.
    int depth = 0;
    // For A::B<C::D> this ends at 3, because the inner separator is met at depth 1, and the result
    // is B<C::D>.
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace Vestrel::Game
