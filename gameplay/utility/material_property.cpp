/*
 * Recolours a renderer by reading its properties, changing one entry and writing them back.
 */
#include "gameplay/utility/material_property.h"

namespace Vestrel::Game::MaterialProperty {

Engine::MaterialPropertyBlock& SharedBlock() {
    // Built on first use; overlapping calls from two threads would mix their contents.
    static Engine::MaterialPropertyBlock block;
    return block;
}

void SetProperty(Engine::MeshRenderer& renderer, std::string_view propertyHash, Engine::Color value,
                 int materialIndex) {
    Engine::MaterialPropertyBlock& block = SharedBlock();
    // Reading first keeps the renderer's other properties from being lost in the write below.
    renderer.GetPropertyBlock(block);
    block.SetColor(propertyHash, value);
    renderer.SetPropertyBlock(block, materialIndex);
}

}  // namespace Vestrel::Game::MaterialProperty
