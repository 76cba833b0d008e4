// A material: named colour properties and a main texture scale. Data only;
// renderers hold shared materials and make their own instance on request.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace Vestrel::Engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool HasColor(std::string_view property) const { return _colors.find(property) != _colors.end(); }
    // A property never set reads as Color() (all channels 0).
    Color GetColor(std::string_view property) const {
        auto found = _colors.find(property);
        return found == _colors.end() ? Color() : found->second;
    }
    void SetColor(std::string_view property, Color color) { _colors[std::string(property)] = color; }

    Vector2 MainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(Vector2 scale) { _mainTextureScale = scale; }

private:
    std::string _name;
    std::map<std::string, Color, std::less<>> _colors;
    Vector2 _mainTextureScale = Vector2::One();
};

// Per-renderer overrides of material colours, by property name.
class MaterialPropertyBlock {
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
