// A renderer: its material slots and property blocks. Material() gives the
// renderer's own instance of its first material, made on first use (a copy of
// the shared one, or a new material when it has none), so that changing it
// leaves other renderers alone. Data only.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class MeshRenderer : public Component {
public:
    Material& GetMaterial() { return *MaterialInstance(); }
    // The renderer's own instance of its first material, as GetMaterial makes it.
    const std::shared_ptr<Material>& MaterialInstance();
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterials({std::move(material)}); }

    // The renderer-wide block, and the block of one material slot.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsFirst = false;
    MaterialPropertyBlock _propertyBlock;
    std::vector<MaterialPropertyBlock> _slotBlocks;
};

// A sprite's colour. Data only.
class SpriteRenderer : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    Color _color = Color::White();
};

}  // namespace Vestrel::Engine
