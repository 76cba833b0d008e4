/*
 * Keeps the balance in memory and in the settings store, with Add and Remove both going through
 * Change.
 */
#include "gameplay/economy/wallet.h"

#include "core/saturating_int.h"
#include "engine/world/world.h"
#include "gameplay/screens/viewport.h"

namespace Vestrel::Game {

void Wallet::Load() { _moneyCount = GetWorld().Settings().GetInt(CoinsKey, 0); }

void Wallet::Save() { GetWorld().Settings().SetInt(CoinsKey, _moneyCount); }

// Widened to 64 bits before the sum, so 2147483647 + 1 reaches Change intact and is clamped back
// to 2147483647.
void Wallet::Add(int count) { Change(static_cast<std::int64_t>(_moneyCount) + count); }

void Wallet::Remove(int count) { Change(static_cast<std::int64_t>(_moneyCount) - count); }

void Wallet::Change(std::int64_t balance) {
    _moneyCount = Core::SaturateToInt32(balance);
    _viewport->SetCoinText();
    Save();
}

}  // namespace Vestrel::Game
