// A particle effect, data only: it plays for its duration of scaled time
// (for ever when looping) from its last Play, until Stop, and counts its
// plays. An effect on an object inactive in the hierarchy neither starts nor
// reads as playing.
#pragma once

#include <cstdint>

#include "engine/world/component.h"

namespace Vestrel::Engine {

class ParticleSystem : public Component {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }

    void Play();
    void Stop() { _playing = false; }
    bool IsPlaying() const;
    int PlayCount() const { return _playCount; }

private:
    float _duration = 1.0f;
    bool _looping = false;
    bool _playing = false;
    int _playCount = 0;
    std::int64_t _startTick = 0;
};

}  // namespace Vestrel::Engine
