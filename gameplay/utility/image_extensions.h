// The alpha of an image's or a sprite's colour, red, green and blue kept.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"

namespace Vestrel::Game::ImageExtentions {

inline void SetTransparency(Engine::Image& image, float value) {
    Engine::Color color = image.GetColor();
    color.a = value;
    image.SetColor(color);
}
inline float GetTransparency(const Engine::Image& image) { return image.GetColor().a; }

inline void SetTransparency(Engine::SpriteRenderer& sprite, float value) {
    Engine::Color color = sprite.GetColor();
    color.a = value;
    sprite.SetColor(color);
}
inline float GetTransparency(const Engine::SpriteRenderer& sprite) { return sprite.GetColor().a; }

}  // namespace Vestrel::Game::ImageExtentions
