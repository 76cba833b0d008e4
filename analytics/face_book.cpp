/*
 * Drives the social SDK's start-up and its pausing of the game. InitFaceBookSDK either activates
 * the running SDK at once or registers two callbacks, which later lead to InitCallback and
 * OnHideGame.
 */
#include "analytics/face_book.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void FaceBook::InitFaceBookSDK() {
    Engine::World& world = GetWorld();
    Engine::SocialSdk& social = world.Sdk().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        // The SDK outlives this component (it belongs to the world): its
        // callbacks reach the component through a handle that reads empty
        // once the component is gone.
        Engine::Ref<FaceBook> self(*this);
        social.Init(
            [self] {
                if (FaceBook* faceBook = self.Get()) faceBook->InitCallback();
            },
            [self](bool isGameShown) {
                if (FaceBook* faceBook = self.Get()) faceBook->OnHideGame(isGameShown);
            });
    }
    // Runs on both paths without waiting for the completion callback.
    world.DontDestroyOnLoad(GetGameObject());
}

void FaceBook::InitCallback() {
    Engine::World& world = GetWorld();
    Engine::SocialSdk& social = world.Sdk().Social();
    // The callback brings no result, so success is read from the SDK itself.
    if (social.IsInitialized()) {
        social.ActivateApp();
        world.Log().Info("Initialize the Facebook SDK");
    } else {
        world.Log().Warning("Failed to Initialize the Facebook SDK");
    }
}

void FaceBook::OnHideGame(bool isGameShown) {
    Engine::Clock& clock = GetWorld().Time();
    if (!isGameShown) {
        if (!_timeScaleBeforeHide) _timeScaleBeforeHide = clock.TimeScale();
        clock.SetTimeScale(0.0f);
    } else if (_timeScaleBeforeHide) {
        clock.SetTimeScale(*_timeScaleBeforeHide);
        // Emptied so the next hide records a fresh scale. With scale 0.5, hide, hide, show gives
        // 0, 0, 0.5.
        _timeScaleBeforeHide.reset();
    }
}

}  // namespace Vestrel::Game
