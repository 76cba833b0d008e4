/*
 * Journals each social SDK call before acting on it, and holds the callback given to Init for
 * later hide and show calls.
 */
#include "engine/sdk/social_sdk.h"

#include <utility>

namespace Vestrel::Engine {

bool SocialSdk::IsInitialized() {
    _journal.Append("social", "is_initialized", {{"result", _initialized}});
    return _initialized;
}

void SocialSdk::Init(InitCallback onInitComplete, HideGameCallback onHideGame) {
    _journal.Append("social", "init", {{"succeeds", !_initFails}});
    _initialized = !_initFails;
    _onHideGame = std::move(onHideGame);
    // Runs last, so the callback already sees the new state, and runs after a failed
    // initialisation too.
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { _journal.Append("social", "activate_app"); }

void SocialSdk::RaiseHideGame(bool isGameShown) {
    _journal.Append("social", isGameShown ? "show_game" : "hide_game");
    if (_onHideGame) _onHideGame(isGameShown);
}

}  // namespace Vestrel::Engine
