#include "app/bot/coin_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "app/bot/flat_position.h"
#include "engine/world/world.h"

namespace Vestrel::Bot {

using Engine::Vector3;

namespace {

// Cells far enough out that no two finite coordinates a column apart could
// make a count of columns overflow.
constexpr double OutermostCell = 0x1p61;

}  // namespace

std::int64_t CoinMap::CellOf(double coordinate) {
    return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / CellSize), -OutermostCell, OutermostCell));
}

void CoinMap::Read(const Engine::World& world) {
    _version = world.ObjectsByTypeVersion<Game::Coin>();
    _placed.clear();
    const std::vector<Game::Coin*> coins = world.FindObjectsByType<Game::Coin>();
    for (std::uint32_t order = 0; order < coins.size(); ++order) {
        const Vector3 at = Flat(coins[order]->GetTransform().Position());
        if (!std::isfinite(at.x) || !std::isfinite(at.z)) continue;
        _placed.push_back({CellOf(at.x), CellOf(at.z), order, at, Engine::Ref<Game::Coin>(coins[order])});
    }
    std::sort(_placed.begin(), _placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.cellX, a.cellZ, a.order) < std::tie(b.cellX, b.cellZ, b.order);
    });
}

const Game::Coin* CoinMap::NearestWithin(const Engine::World& world, Vector3 barge, float reach, Vector3 boat) {
    if (!_version || *_version != world.ObjectsByTypeVersion<Game::Coin>()) Read(world);

    const Game::Coin* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    std::uint32_t bestOrder = 0;
    auto consider = [&](const Placed& placed) {
        const Game::Coin* coin = placed.coin.Get();
        if (coin == nullptr || Vector3::Distance(placed.at, barge) > reach) return;
        const float distance = Vector3::Distance(placed.at, boat);
        if (distance < best || (nearest && distance == best && placed.order < bestOrder)) {
            best = distance;
            bestOrder = placed.order;
            nearest = coin;
        }
    };

    // A coin within reach lies within `margin` of the barge along each axis,
    // the float rounding of its distance included; rounding the bounds keeps
    // their order with every coordinate, so the cells between them hold it.
    const double margin = static_cast<double>(reach) * (1.0 + 1e-5) + 1.0;
    const double bounds[] = {barge.x - margin, barge.x + margin, barge.z - margin, barge.z + margin};
    const bool finite = std::all_of(std::begin(bounds), std::end(bounds), [](double b) { return std::isfinite(b); });
    const std::int64_t lowX = finite ? CellOf(bounds[0]) : 0;
    const std::int64_t highX = finite ? CellOf(bounds[1]) : 0;
    if (!finite || (highX >= lowX && static_cast<std::uint64_t>(highX - lowX) >= _placed.size())) {
        // No bounds to look within, or more columns than coins: every coin.
        for (const Placed& placed : _placed) consider(placed);
        return nearest;
    }
    const std::int64_t lowZ = CellOf(bounds[2]);
    const std::int64_t highZ = CellOf(bounds[3]);
    for (std::int64_t cellX = lowX; cellX <= highX; ++cellX) {
        auto first = std::lower_bound(_placed.begin(), _placed.end(), std::tuple(cellX, lowZ),
                                      [](const Placed& p, const auto& key) {
                                          return std::tie(p.cellX, p.cellZ) < key;
                                      });
        for (; first != _placed.end() && first->cellX == cellX && first->cellZ <= highZ; ++first) consider(*first);
    }
    return nearest;
}

}  // namespace Vestrel::Bot
