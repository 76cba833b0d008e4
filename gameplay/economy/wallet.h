// The player's coin balance. It is loaded from the settings store ("Coins")
// when the component is created, written back at once after every change,
// and shown by the screens' coin counter. Sums stop at the ends of the int
// range instead of overflowing.
#pragma once

#include <cstdint>

#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class Viewport;

class Wallet : public Engine::Component {
public:
    // The scene tag of the wallet's object.
    static constexpr const char* Tag = "Wallet";
    static constexpr const char* CoinsKey = "Coins";

    // Loads the balance, before any start-time code reads it.
    void Awake() override { Load(); }

    void Load();
    void Save();
    void Add(int count);
    // Does not test the balance: the purchase tests it first.
    void Remove(int count);
    bool CanPurchase(int price) const { return _moneyCount >= price; }
    int GetMoney() const { return _moneyCount; }

    // Scene fields.
    std::int32_t _moneyCount = 0;
    Engine::Ref<Viewport> _viewport;

private:
    // Sets the balance, refreshes the coin counter, then saves.
    void Change(std::int64_t balance);
};

}  // namespace Vestrel::Game
