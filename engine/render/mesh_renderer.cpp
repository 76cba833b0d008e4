/*
 * Gives the renderer a private first material on demand and keeps property blocks per slot.
 * _ownsFirst records whether slot 0 is already private, so repeated requests return the same
 * instance.
 */
#include "engine/render/mesh_renderer.h"

#include "core/errors.h"

namespace Vestrel::Engine {

const std::shared_ptr<Material>& MeshRenderer::MaterialInstance() {
    if (_materials.empty()) {
        _materials.push_back(std::make_shared<Material>());
        _ownsFirst = true;
    } else if (!_ownsFirst) {
        const auto& shared = _materials.front();
        // The copy is built before the assignment replaces the pointer that shared refers to.
        _materials.front() = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        _ownsFirst = true;
    }
    return _materials.front();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    // The new first material may be shared, so the next MaterialInstance copies it.
    _ownsFirst = false;
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    if (materialIndex < 0) throw Core::ArgumentException("A material index is 0 or more.");
    auto index = static_cast<std::size_t>(materialIndex);
    block = index < _slotBlocks.size() ? _slotBlocks[index] : MaterialPropertyBlock();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) throw Core::ArgumentException("A material index is 0 or more.");
    auto index = static_cast<std::size_t>(materialIndex);
    // Setting slot 2 first also creates default blocks for slots 0 and 1.
    if (index >= _slotBlocks.size()) _slotBlocks.resize(index + 1);
    _slotBlocks[index] = block;
}

}  // namespace Vestrel::Engine
