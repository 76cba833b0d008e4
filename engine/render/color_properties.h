// Colour properties by name ("_Color", "_EmissionColor", ...), as materials
// and per-renderer property blocks hold them. A property never set reads as
// Color() (all channels 0).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace Vestrel::Engine {

class ColorProperties {
public:
    bool IsEmpty() const { return _colors.empty(); }
    void Clear() { _colors.clear(); }
    bool HasColor(std::string_view property) const { return _colors.find(property) != _colors.end(); }
    Color GetColor(std::string_view property) const {
        auto found = _colors.find(property);
        return found == _colors.end() ? Color() : found->second;
    }
    void SetColor(std::string_view property, Color color) { _colors[std::string(property)] = color; }

private:
    std::map<std::string, Color, std::less<>> _colors;
};

}  // namespace Vestrel::Engine
