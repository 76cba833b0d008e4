// An RGBA colour of four floats, as materials, images and sprites hold it.
#pragma once

#include "engine/math/mathf.h"

namespace Vestrel::Engine {

// Channels are stored as given, with no clamping. A default Color is fully transparent black,
// while the constructor without an alpha makes an opaque colour.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Treats alpha like the other channels and lets t leave [0, 1]: a channel going from 0.2 to
    // 0.6 reaches 1.0 at t = 2.
    static Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // Clamping t first keeps the result between the two colours, so t = 2 gives to.
    static Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

    // Exact, channel by channel.
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace Vestrel::Engine
