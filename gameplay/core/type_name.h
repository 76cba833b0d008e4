// The plain name of a C++ type, without its namespaces or template
// arguments' namespaces: "Analytics" for Vestrel::Game::Analytics.
#pragma once

#include <string>
#include <typeinfo>

namespace Vestrel::Game {

std::string PlainTypeName(const std::type_info& type);

template <class T>
std::string PlainTypeName() {
    return PlainTypeName(typeid(T));
}

}  // namespace Vestrel::Game
