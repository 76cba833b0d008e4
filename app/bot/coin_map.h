// The live coins by where they lie, so that the bot's look for the nearest
// coin within reach of the barge visits the coins near the barge, not every
// coin the run has left behind.
//
// A coin lies where it fell: nothing moves one once dropped (it only grows
// in place). So the map reads the coins' places again only when the coins in
// play change (one dropped, picked up or gone with its scene), which the
// world tells through ObjectsByTypeVersion.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/world/ref.h"
#include "gameplay/enemies/coin.h"

namespace Vestrel::Engine {
class World;
}

namespace Vestrel::Bot {

class CoinMap {
public:
    // Of the live coins whose flat place lies within `reach` of `barge`,
    // the one nearest to `boat`, the first in the world's order among
    // equals; nullptr when there is none. The same coin as a walk over
    // FindObjectsByType<Coin>() that keeps the first nearest one.
    const Game::Coin* NearestWithin(const Engine::World& world, Engine::Vector3 barge, float reach,
                                    Engine::Vector3 boat);

    // Cells of the map are squares of this side (metres).
    static constexpr double CellSize = 16.0;

private:
    struct Placed {
        std::int64_t cellX;
        std::int64_t cellZ;
        std::uint32_t order;  // in FindObjectsByType<Coin>()
        Engine::Vector3 at;   // flat
        Engine::Ref<Game::Coin> coin;
    };
    void Read(const Engine::World& world);
    static std::int64_t CellOf(double coordinate);

    std::optional<std::uint64_t> _version;
    // By cell, then order: a coin whose place is not finite is left out, as
    // it is never within reach or nearest.
    std::vector<Placed> _placed;
};

}  // namespace Vestrel::Bot
