#include "gameplay/economy/player_collider.h"

#include "engine/world/world.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/enemies/coin.h"

namespace Vestrel::Game {

void PlayerCollider::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& coin = other.GetGameObject();
    if (coin.GetComponent<Coin>() == nullptr) return;
    // A coin touching two of the boat's volumes in one step arrives twice;
    // the first pickup has hidden it, and only that one pays.
    if (!coin.ActiveInHierarchy()) return;
    if (_wallet.IsEmpty()) {
        Engine::Ref<Engine::GameObject> tagged(GetWorld().FindWithTag(Wallet::Tag));
        _wallet = Engine::Ref<Wallet>(tagged->GetComponent<Wallet>());
    }
    _wallet->Add(1);
    coin.SetActive(false);
    _particleSystem->Play();
}

}  // namespace Vestrel::Game
