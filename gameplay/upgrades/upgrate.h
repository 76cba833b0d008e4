// One row of an upgrade panel: the track's level over its top, its price (or
// "MAX"), and the buy button whose press raises Purchase.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/core/action.h"

namespace Vestrel::Game {

class Upgrate : public Engine::Component {
public:
    // The top a row shows until its first purchase, whatever the upgrader's own top.
    static constexpr std::int32_t InitialMaxLevel = 25;

    // Wires the button to PurchaseInvoke and shows the row over InitialMaxLevel.
    void Init(const std::string& level, const std::string& price);
    // The level label reads "level/maxLevel", the price label `price`.
    void UpdateView(const std::string& level, const std::string& price, std::int32_t maxLevel);
    void SuccessfulPurchase(const std::string& levelView, const std::string& price, std::int32_t maxLevel);
    void PurchaseInvoke();

    // Scene fields.
    Engine::Ref<Engine::Text> _levelText;
    Engine::Ref<Engine::Text> _priceText;
    Engine::Ref<Engine::Button> _button;
    // The track the row sells: 0 health, 1 speed, 2 damage.
    std::int32_t Index = 0;
    Action Purchase;
};

}  // namespace Vestrel::Game
