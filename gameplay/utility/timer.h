// A countdown fed by hand: Tick adds time, and once the elapsed time reaches
// the set time the timer stops and raises Completed.
#pragma once

#include "gameplay/core/action.h"

namespace Vestrel::Game {

class Timer {
public:
    float Time() const { return _time; }
    float ElapsedTime() const { return _elapsedTime; }
    bool IsStarted() const { return _isStarted; }

    void Start(float time) {
        _elapsedTime = 0.0f;
        _time = time;
        _isStarted = true;
    }
    void Stop() { _isStarted = false; }
    void Tick(float tick) {
        if (!_isStarted) return;
        _elapsedTime += tick;
        if (_time <= _elapsedTime) {
            _isStarted = false;
            if (Completed) Completed();
        }
    }

    Action Completed;

private:
    float _time = 0.0f;
    float _elapsedTime = 0.0f;
    bool _isStarted = false;
};

}  // namespace Vestrel::Game
