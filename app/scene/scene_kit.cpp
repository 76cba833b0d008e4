/*
 * Assembles the recurring parts of the scene from components and fills their reference fields by
 * hand. Child does the creating, and the other builders hang objects below a parent through it or
 * add components to the object they are given. Guns take two calls in a fixed order, since
 * AddSkins looks up by name the skin objects that AddGun has made. BulletTemplate returns a build
 * function wrapped in a template instead of an object.
 */
#include "app/scene/scene_kit.h"

#include "app/scene/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "gameplay/combat/bullet.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/combat/weapon.h"

namespace Vestrel::Scene {

using namespace Game;

// The child is made in the parent's own world and placed relative to the parent, so it moves along
// with it.
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, Engine::Vector3 localPosition) {
    Engine::GameObject& child = parent.GetWorld().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// Overwrites the layer of the object it is given, so a zone needs an object of its own: called on
// the barge itself, it would take the barge off the player side's layer.
void AddZoneVolume(Engine::GameObject& object, float radius) {
    object.SetLayer(Layers::Zones);
    object.AddComponent<Engine::SphereCollider>(radius).SetIsTrigger(true);
}

Engine::ParticleSystem& AddEffect(Engine::GameObject& parent, const std::string& name, float seconds) {
    auto& effect = Child(parent, name).AddComponent<Engine::ParticleSystem>();
    effect.SetDuration(seconds);
    return effect;
}

HealthBar& AddHealthBar(Engine::GameObject& parent) {
    Engine::GameObject& object = Child(parent, "HealthBar");
    auto& bar = object.AddComponent<HealthBar>();
    bar._sliders = Engine::Ref<Engine::Image>(object.AddComponent<Engine::Image>());
    return bar;
}

DamageFeedback& AddDamageFeedback(Engine::GameObject& object) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto& feedback = object.AddComponent<DamageFeedback>();
    feedback.mr = Engine::Ref<Engine::MeshRenderer>(renderer);
    feedback.flickerColor = Engine::Color::Red();
    feedback.initialColor = Engine::Color::White();
    return feedback;
}

Engine::ObjectTemplate BulletTemplate(const BulletTunables& tunables) {
    // The lambda keeps its own copy of the tunables, because the template can outlive the caller's
    // BulletTunables and a reference would dangle.
    return Engine::ObjectTemplate("Bullet", [tunables](Engine::GameObject& root) {
        auto& body = root.AddComponent<Engine::Rigidbody>();
        root.AddComponent<Engine::SphereCollider>(tunables.radius);
        auto& bullet = root.AddComponent<Bullet>();
        bullet._rigidbody = Engine::Ref<Engine::Rigidbody>(body);
        bullet._speed = tunables.speed;
        bullet._duration = tunables.duration;
        bullet._feedbackFX = Engine::Ref<Engine::ParticleSystem>(AddEffect(root, "HitFX", 0.2f));
    });
}

Shooting& AddGun(Engine::GameObject& parent, const std::string& name, Engine::Vector3 localPosition,
                 const GunSpec& spec) {
    Engine::GameObject& turret = Child(parent, name, localPosition);
    auto& finder = turret.AddComponent<TargetFinder>();
    finder._targetMask = spec.targetMask;
    finder._viewLendth = spec.gun.viewLength;
    Engine::GameObject& gunBody = Child(turret, "Gun");
    Engine::GameObject& mask = Child(turret, "AimMask");
    auto& gun = turret.AddComponent<Shooting>();
    gun._damage = spec.gun.damage;
    gun._rotationSpeed = spec.gun.rotationSpeed;
    gun._shootingDelay = spec.gun.shootingDelay;
    gun._delay = spec.gun.delay;
    gun._gun = Engine::Ref<Engine::Transform>(gunBody.GetTransform());
    gun._rotateMask = Engine::Ref<Engine::Transform>(mask.GetTransform());
    gun._bulletTemplate = spec.bullet;
    gun._targetFinder = Engine::Ref<TargetFinder>(finder);
    gun._bulletLayer = spec.bulletLayer;
    for (int i = 0; i < spec.gun.spawnPoints; ++i) {
        // Centres the row on the gun with 0.3 between neighbours: one spawn point gives x 0, two
        // give -0.15 and 0.15, three give -0.3, 0 and 0.3.
        const float x = 0.3f * (static_cast<float>(i) - 0.5f * static_cast<float>(spec.gun.spawnPoints - 1));
        gun._spawnPoints.emplace_back(Child(gunBody, "SpawnPoint" + std::to_string(i), {x, 0.0f, 1.0f}).GetTransform());
    }
    for (int s = 0; s < spec.skins; ++s) {
        Engine::GameObject& skin = Child(gunBody, "Skin" + std::to_string(s));
        auto& weapon = skin.AddComponent<Weapon>();
        // Needs the finished list, so the spawn point loop has to run before the skins are made.
        weapon._spawnPoints = gun._spawnPoints;
        skin.SetActive(s == 0);
    }
    return gun;
}

Skins& AddSkins(Engine::GameObject& object, const std::vector<Shooting*>& guns, int skinCount, int maxLevel) {
    auto& skins = object.AddComponent<Skins>();
    skins._skinCount = skinCount;
    skins._maxLevel = maxLevel;
    for (Shooting* gun : guns) {
        skins._shootings.emplace_back(gun);
        WeaponsSkins gunSkins;
        Engine::GameObject& gunBody = gun->_gun->GetGameObject();
        for (int s = 0; s < skinCount; ++s) {
            // The names must match those AddGun gives. A skin that is not found is skipped
            // silently, so asking for 3 skins of a gun built with 2 yields a list of 2.
            if (Engine::Transform* skin = gunBody.GetTransform().Find("Skin" + std::to_string(s))) {
                gunSkins.Skins.emplace_back(skin->GetGameObject());
            }
        }
        // Pushed even when no skin was found, which keeps _weaponsSkins[i] in step with
        // _shootings[i].
        skins._weaponsSkins.push_back(std::move(gunSkins));
    }
    return skins;
}

Game::UIController& AddPanel(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject& panel = Child(parent, name);
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    auto& controller = panel.AddComponent<Game::UIController>();
    controller._canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    return controller;
}

Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<Engine::Button>();
}

Engine::Text& AddText(Engine::GameObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<Engine::Text>();
}

}  // namespace Vestrel::Scene
