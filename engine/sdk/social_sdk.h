// Stand-in for the social-network SDK: is-initialised, initialisation with a
// completion and a hide-game callback, and the app-activation log. Every call
// is a journal record under "social". Initialisation completes inside the
// call: the SDK is running (unless told to fail) and the completion callback
// has run when Init returns. Tests make it fail and play the hide and show of
// the game.
#pragma once

#include <functional>

#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Engine {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // Called with false when the SDK hides the game and true when it shows it again.
    using HideGameCallback = std::function<void(bool isGameShown)>;

    explicit SocialSdk(SdkJournal& journal) : _journal(journal) {}

    bool IsInitialized();
    void Init(InitCallback onInitComplete, HideGameCallback onHideGame);
    void ActivateApp();

    // Test controls: later initialisations fail (the SDK stays down).
    void SetInitFails(bool fails) { _initFails = fails; }
    // The SDK covers the game (hide-game callback with false), or uncovers it (true).
    void SimulateHideGame() { RaiseHideGame(false); }
    void SimulateShowGame() { RaiseHideGame(true); }

private:
    void RaiseHideGame(bool isGameShown);

    SdkJournal& _journal;
    HideGameCallback _onHideGame;
    bool _initialized = false;
    bool _initFails = false;
};

}  // namespace Vestrel::Engine
