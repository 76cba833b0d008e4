// A material: named colour properties and a main texture scale. Data only;
// renderers hold shared materials and make their own instance on request.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/color_properties.h"

namespace Vestrel::Engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool HasColor(std::string_view property) const { return _colors.HasColor(property); }
    // A property never set reads as Color() (all channels 0).
    Color GetColor(std::string_view property) const { return _colors.GetColor(property); }
    void SetColor(std::string_view property, Color color) { _colors.SetColor(property, color); }

    Vector2 MainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(Vector2 scale) { _mainTextureScale = scale; }

private:
    std::string _name;
    ColorProperties _colors;
    Vector2 _mainTextureScale = Vector2::One();
};

// Per-renderer overrides of material colours, by property name.
class MaterialPropertyBlock : public ColorProperties {};

}  // namespace Vestrel::Engine
