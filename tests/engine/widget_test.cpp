// The data-only parts: widgets, particles, renderers, the main camera and
// the text form of vectors.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/text/vector_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

// Sets values on components, in and out of range, and checks what reads back, with a fresh world
// for each component test. Setters and clicks take effect at once; only the particle test calls
// Step, because its effect needs time to pass. NaN gets its own cases since comparisons with it
// are false, so a plain clamp would let it through.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(WidgetTest, FilledImageClampsAndTurnsNaNIntoZero) {
    World world;
    auto& image = world.CreateObject("bar").AddComponent<Image>();
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{NaN, 0.0f},
                   Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << c.in;
    }
}

TEST(WidgetTest, SliderKeepsItsValueWithinItsRange) {
    World world;
    auto& slider = world.CreateObject("slider").AddComponent<Slider>();
    slider.SetValue(3);
    // The maximum starts at 1, so 3 is cut to 1 until the range is widened.
    EXPECT_EQ(slider.Value(), 1.0f);
    slider.SetMaxValue(5);
    slider.SetValue(3);
    EXPECT_EQ(slider.Value(), 3.0f);
    // Lowering the maximum below the current value pulls the value down with it.
    slider.SetMaxValue(2);
    EXPECT_EQ(slider.Value(), 2.0f);
    slider.SetValue(NaN);
    EXPECT_EQ(slider.Value(), 0.0f);
}

TEST(WidgetTest, ButtonClicksOnlyThroughInteractableCanvasGroupsAtAnyTimeScale) {
    World world;
    GameObject& panel = world.CreateObject("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    GameObject& holder = world.CreateObject("holder", &panel.GetTransform());
    auto& button = world.CreateObject("play", &holder.GetTransform()).AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    button.AddListener([&] { clicks += 10; });
    // Scaled time stands still and no frame runs: both listeners are called inside Click, 1 + 10 =
    // 11.
    world.Time().SetTimeScale(0);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 11);
    // The group sits two levels above the button, so the check must climb past holder. Each block
    // is lifted before the next is set, so each refusal has a single cause.
    group.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    group.SetInteractable(true);
    holder.SetActive(false);
    EXPECT_FALSE(button.Click());
    holder.SetActive(true);
    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 11);
}

TEST(WidgetTest, JoystickStaysInTheUnitCircleAndReleasesToZero) {
    World world;
    auto& stick = world.CreateObject("stick").AddComponent<Joystick>();
    stick.Hold({0.3f, -0.4f});
    EXPECT_EQ(stick.Horizontal(), 0.3f);
    EXPECT_EQ(stick.Vertical(), -0.4f);
    // Length 5 is scaled down to 1, giving 0.6 and 0.8; clamping each axis alone would give 1 and
    // 1 and lose the direction.
    stick.Hold({3, 4});
    EXPECT_NEAR(stick.Horizontal(), 0.6, 1e-6);
    EXPECT_NEAR(stick.Vertical(), 0.8, 1e-6);
    // The NaN axis must become 0 before the length is taken, or it would spoil the good axis too;
    // (0, 2) then shortens to (0, 1).
    stick.Hold({NaN, 2});
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_EQ(stick.Vertical(), 1.0f);
    stick.Release();
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
}

TEST(WidgetTest, ParticlePlaysForItsDurationOfScaledTime) {
    World world;
    GameObject& object = world.CreateObject("boom");
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.SetDuration(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_EQ(effect.PlayCount(), 1);
    // Twenty frames of 0.005 s make the 0.1 s: still playing after 19, stopped by the twentieth.
    for (int i = 0; i < 19; ++i) world.Step(0.005f);
    EXPECT_TRUE(effect.IsPlaying());
    world.Step(0.005f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.SetLooping(true);
    effect.Play();
    for (int i = 0; i < 100; ++i) world.Step(0.005f);
    EXPECT_TRUE(effect.IsPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    object.SetActive(false);
    effect.Play();
    EXPECT_EQ(effect.PlayCount(), 2) << "an inactive effect does not start";
}

TEST(WidgetTest, RendererPropertyBlocksAndMeshBounds) {
    World world;
    auto& renderer = world.CreateObject("r").AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Green());
    renderer.SetPropertyBlock(block, 2);
    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read, 2);
    EXPECT_EQ(read.GetColor("_Color"), Color::Green());
    // The reused block still holds green from the read above, so the call must empty it when slot
    // 0 has nothing.
    renderer.GetPropertyBlock(read, 0);
    EXPECT_TRUE(read.IsEmpty());

    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {2, 1, 0}, {-1, 0, 4}});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 1);
    // Three vertices allow indices 0 to 2.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}, 0), Core::ArgumentException);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(2, 1, 4));
}

TEST(WidgetTest, MainCameraIsTheFirstActiveTaggedCamera) {
    World world;
    world.CreateObject("other").AddComponent<Camera>();
    GameObject& tagged = world.CreateObject("main");
    tagged.SetTag(Camera::MainCameraTag);
    auto& camera = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &camera);
    tagged.SetActive(false);
    // The untagged camera is still active but is no substitute, so the result is null.
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(VectorTextTest, TwoDecimalsInParentheses) {
    EXPECT_EQ(ToString(Vector3(1, -2.5f, 0)), "(1.00, -2.50, 0.00)");
    // 0.125 is exact in binary, a true tie, and rounds away from zero to 0.13; half-to-even would
    // give 0.12.
    EXPECT_EQ(ToString(Vector2(0.125f, 100)), "(0.13, 100.00)");
}

}  // namespace
}  // namespace Vestrel::Engine
