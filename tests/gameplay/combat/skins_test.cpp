// Gun skins by damage level: the skin index table, the shown and hidden skin
// objects, the spawn points handed to the guns, and short lists.
#include "gameplay/combat/skins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

using Engine::Ref;

// Checks how a damage level picks a skin and what that choice does to the skin objects and the
// guns. The index is the level divided by a step, the whole quotient of maximum level and skin
// count; SetSkin then shows that skin in each list and passes its points and effects to the gun at
// the same position. The index table is tested on a bare component, the rest on guns and skins put
// together by Build, which has to run before the fixture's other helpers.
struct IndexCase {
    // Exactly 32 bits wide, so that the lowest value divided by -1 gives 2147483648, one more than
    // the type can hold.
    std::int32_t maxLevel, skinCount;
    std::vector<int> indexByLevel;  // levels 0, 1, 2, ...
};

// With step 3, level 8 gives 2 and level 9 gives 3, which equals the count and becomes 2. Level 12
// gives 4 and stays 4, since only the count itself is pulled back.
TEST(SkinIndexTest, LevelsSpreadOverTheSkinsWithOnlyTheCountPulledBack) {
    const std::vector<IndexCase> cases = {
        {10, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 4}},  // step 3; 9 to 11 give index 3, pulled back
        {2, 3, {0, 0, 0, 0, 0, 0}},                       // step 0
        {10, 0, {-1, -1, -1}},                            // no skins: index 0 is the count
        {-2147483647 - 1, -1, {0, 0}},                    // the quotient beyond the int range saturates
    };
    Engine::World world;
    Skins& skins = world.CreateObject("Skins").AddComponent<Skins>();
    for (const IndexCase& c : cases) {
        skins._maxLevel = c.maxLevel;
        skins._skinCount = c.skinCount;
        for (std::size_t level = 0; level < c.indexByLevel.size(); ++level) {
            EXPECT_EQ(skins.SkinIndex(static_cast<int>(level)), c.indexByLevel[level])
                << "max " << c.maxLevel << " count " << c.skinCount << " level " << level;
        }
    }
}

class SkinsTest : public BattleScene {
protected:
    // `guns` guns with `skinsPerGun[g]` skins each; skin i of a gun has i + 1
    // spawn points and as many muzzle effects.
    void Build(const std::vector<int>& skinsPerGun, int gunCount) {
        // Null until this point, so Shown and Gun may be used only after Build.
        skins = &world.CreateObject("Skins").AddComponent<Skins>();
        // Three skins over ten levels make a step of 3: levels 0 to 2 pick skin 0, 3 to 5 skin 1,
        // 6 to 11 skin 2, and 12 gives index 4.
        skins->_skinCount = 3;
        skins->_maxLevel = 10;
        for (int g = 0; g < gunCount; ++g) {
            Shooting& gun = AddGun("Gun" + std::to_string(g), {}, {.spawnPoints = 1});
            skins->_shootings.emplace_back(gun);
        }
        // Lists and guns are counted separately, so a test can have more skin lists than guns or
        // none at all.
        for (std::size_t g = 0; g < skinsPerGun.size(); ++g) {
            WeaponsSkins list;
            for (int i = 0; i < skinsPerGun[g]; ++i) {
                Engine::GameObject& skin = world.CreateObject("Skin" + std::to_string(g) + std::to_string(i));
                auto& weapon = skin.AddComponent<Weapon>();
                // Each skin has a different number of points, so a gun's point count tells which
                // skin it was given.
                for (int p = 0; p <= i; ++p) {
                    weapon._spawnPoints.emplace_back(world.CreateObject("P", &skin.GetTransform()).GetTransform());
                    weapon._particleSystems.emplace_back(AddEffect("FX", &skin.GetTransform()));
                }
                list.Skins.emplace_back(skin);
            }
            // The list is copied here, so it has to be filled first.
            skins->_weaponsSkins.push_back(list);
        }
    }
    std::vector<bool> Shown(std::size_t gun) const {
        std::vector<bool> shown;
        for (const Ref<Engine::GameObject>& skin : skins->_weaponsSkins[gun].Skins) shown.push_back(skin->ActiveSelf());
        return shown;
    }
    Shooting& Gun(std::size_t index) const { return *skins->_shootings[index]; }

    Skins* skins = nullptr;
};

TEST_F(SkinsTest, ThePickedSkinShowsAndHandsItsPointsAndEffectsToItsGun) {
    Build({3, 3}, 2);
    // Level 4 over step 3 gives index 1, the skin with two points.
    skins->SetSkin(4);
    for (std::size_t g = 0; g < 2; ++g) {
        EXPECT_EQ(Shown(g), (std::vector<bool>{false, true, false}));
        const Weapon& weapon = *skins->_weaponsSkins[g].GetWeapon(1);
        EXPECT_EQ(Gun(g)._spawnPoints.size(), 2u);
        // Comparing addresses proves that the gun got this skin's own points, not merely as many.
        EXPECT_EQ(Gun(g)._spawnPoints[1].Get(), weapon.SpawnPoints()[1].Get());
        EXPECT_EQ(Gun(g)._shootFX[0].Get(), weapon.ParticleSystems()[0].Get());
    }
    // Level 11 gives index 3, which is the count, and so falls back to the last skin.
    skins->SetSkin(11);
    EXPECT_EQ(Shown(0), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Gun(0)._spawnPoints.size(), 3u);
}

TEST_F(SkinsTest, AnIndexPastTheSkinsHidesThemAllAndTheGunsKeepTheirPoints) {
    Build({3}, 1);
    skins->SetSkin(0);
    // Taken after level 0 was applied, so it is a point of skin 0 and not the one the gun was
    // built with.
    const Engine::Transform* kept = Gun(0)._spawnPoints[0].Get();
    skins->SetSkin(12);  // index 4
    EXPECT_EQ(Shown(0), (std::vector<bool>{false, false, false}));
    ASSERT_EQ(Gun(0)._spawnPoints.size(), 1u);
    EXPECT_EQ(Gun(0)._spawnPoints[0].Get(), kept);
    skins->_skinCount = 0;
    // With a count of 0 the index 0 equals the count and becomes -1, which matches no skin.
    skins->SetSkin(0);
    EXPECT_EQ(Shown(0), (std::vector<bool>{false, false, false})) << "no skins per gun hides every skin";
}

TEST_F(SkinsTest, AShortSkinListShowsNothingAndAGunWithoutAShootingIsSkipped) {
    Build({3, 1, 3}, 2);  // the third skin list has no gun
    skins->SetSkin(0);
    const std::size_t firstPoints = Gun(1)._spawnPoints.size();
    // Index 1 exists in the first and third lists but not in the second, which holds a single
    // skin.
    skins->SetSkin(3);
    EXPECT_EQ(Shown(0), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(1), (std::vector<bool>{false})) << "the short list shows no skin";
    EXPECT_EQ(Gun(1)._spawnPoints.size(), firstPoints) << "and its gun keeps its points";
    EXPECT_EQ(Shown(2), (std::vector<bool>{false, true, false})) << "shown even without a gun to hand it to";
}

TEST_F(SkinsTest, NoSkinListsChangeNothing) {
    Build({}, 1);
    skins->SetSkin(5);
    // The one point the gun was built with is still there.
    EXPECT_EQ(Gun(0)._spawnPoints.size(), 1u);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
