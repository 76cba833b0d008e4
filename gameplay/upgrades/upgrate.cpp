/*
 * Ties a row's widgets to its Purchase action: Init hooks the button and draws the labels, and
 * later changes arrive through SuccessfulPurchase, which redraws them with the caller's own top.
 */
#include "gameplay/upgrades/upgrate.h"

#include "core/composite_format.h"

namespace Vestrel::Game {

void Upgrate::Init(const std::string& level, const std::string& price) {
    // The listener finds the row through this handle, so a press does nothing once Get returns
    // null.
    Engine::Ref<Upgrate> self(*this);
    _button->AddListener([self] {
        if (Upgrate* row = self.Get()) row->PurchaseInvoke();
    });
    UpdateView(level, price, InitialMaxLevel);
}

void Upgrate::UpdateView(const std::string& level, const std::string& price, std::int32_t maxLevel) {
    _levelText->SetText(Core::FormatComposite("{0}/{1}", {level, maxLevel}));
    _priceText->SetText(price);
}

void Upgrate::SuccessfulPurchase(const std::string& levelView, const std::string& price, std::int32_t maxLevel) {
    UpdateView(levelView, price, maxLevel);
}

void Upgrate::PurchaseInvoke() {
    if (Purchase) Purchase();
}

}  // namespace Vestrel::Game
