// The one door through which gameplay reports level events: each event
// becomes one progression event and one named report. When the scene starts
// it also starts the social SDK, the progression SDK and sends game_start.
// A scene singleton, and the level event sink while it is the recorded
// instance.
#pragma once

#include <string_view>

#include "analytics/app_mertica_events.h"
#include "analytics/face_book.h"
#include "analytics/ga_sdk.h"
#include "engine/sdk/progression_sdk.h"
#include "engine/world/ref.h"
#include "gameplay/core/level_events.h"
#include "gameplay/core/singleton.h"

namespace Vestrel::Game {

class Analytics : public Singleton<Analytics>, public ILevelEventSink {
public:
    using EventType = Game::EventType;

    void Awake() override;
    // Starts the social and progression SDKs, then sends game_start.
    void Start() override;

    // `level` is the zero-based stored level; the progression name carries
    // level + 1, the named report the level itself. Types outside the
    // enumeration send nothing.
    void TrackEvent(EventType type, int level) override;
    void TrackEvent(Engine::ProgressionStatus status, std::string_view eventName);
    void InitGASDK();

    // Scene fields.
    Engine::Ref<FaceBook> _faceBookSDK;
    Engine::Ref<GA_SDK> _gA_SDK;
    Engine::Ref<AppMerticaEvents> _appMerticaEvents;
};

}  // namespace Vestrel::Game
