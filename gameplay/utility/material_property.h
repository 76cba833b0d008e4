// Setting one colour of a renderer through the one property block that all
// callers share (a scratch block: each call first reads the renderer's whole
// block into it).
#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace Vestrel::Game::MaterialProperty {

Engine::MaterialPropertyBlock& SharedBlock();
void SetProperty(Engine::MeshRenderer& renderer, std::string_view propertyHash, Engine::Color value,
                 int materialIndex);

}  // namespace Vestrel::Game::MaterialProperty
