/*
 * Pins down how a slot table issues, retires and recycles its slots. A slot number and a
 * generation together act as a handle: Acquire issues it and Release makes it stale at once, but
 * the slot goes back into use only after Compact has dropped its entry from the order list. An
 * open pass postpones both the destruction of values released during it and any compaction, until
 * the outermost pass closes.
 */
#include "engine/handles/generational_slots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Vestrel::Engine {
namespace {

using Slots = GenerationalSlots<int>;

std::vector<std::uint32_t> OrderOfSlots(const Slots& slots) {
    std::vector<std::uint32_t> order;
    for (const Slots::Entry& entry : slots.Order()) order.push_back(entry.slot);
    return order;
}

TEST(GenerationalSlots, AHandleReadsStaleOnceReleasedEvenAfterItsSlotIsReused) {
    Slots slots;
    const Slots::Entry first = slots.Acquire();
    *slots.Find(first.slot, first.generation) = 7;
    slots.Release(first.slot);
    EXPECT_EQ(slots.Find(first.slot, first.generation), nullptr);
    slots.Compact();
    const Slots::Entry second = slots.Acquire();
    ASSERT_EQ(second.slot, first.slot);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(slots.Find(first.slot, first.generation), nullptr);
    ASSERT_NE(slots.Find(second.slot, second.generation), nullptr);
    EXPECT_EQ(*slots.Find(second.slot, second.generation), 0) << "a reused slot starts from a fresh value";
    // The slot is live here, so only the generation can make this lookup fail.
    EXPECT_EQ(slots.Find(second.slot, 0), nullptr);
    EXPECT_EQ(slots.Find(99, second.generation), nullptr);
}

TEST(GenerationalSlots, ReleasedSlotsAreReusedOnlyAfterCompactWhichDropsTheirEntries) {
    Slots slots;
    const Slots::Entry a = slots.Acquire();
    const Slots::Entry b = slots.Acquire();
    slots.Acquire();
    slots.Release(b.slot);
    EXPECT_EQ(slots.LiveCount(), 2u);
    const Slots::Entry d = slots.Acquire();
    EXPECT_EQ(d.slot, 3u) << "a pass still holds the released slot's entry";
    EXPECT_THAT(OrderOfSlots(slots), testing::ElementsAre(0u, 1u, 2u, 3u));
    slots.Compact();
    EXPECT_THAT(OrderOfSlots(slots), testing::ElementsAre(0u, 2u, 3u));
    EXPECT_EQ(slots.Acquire().slot, b.slot);
    EXPECT_THAT(OrderOfSlots(slots), testing::ElementsAre(0u, 2u, 3u, 1u)) << "arrival order, not slot order";
    EXPECT_TRUE(slots.IsLive(a.slot));
    // Slot 1 is live again, but under a newer generation, so the old entry b no longer resolves.
    EXPECT_EQ(slots.Current(b), nullptr);
    EXPECT_EQ(slots.Current(a), &slots[a.slot]);
    // The first four calls to Acquire grew the table to 4 slots; the fifth reused slot 1, so the
    // count stayed put.
    EXPECT_EQ(slots.SlotCount(), 4u);
}

TEST(GenerationalSlots, InsideAPassAReleasedValueLivesUntilTheLastPassEndsAndCompactWaits) {
    GenerationalSlots<std::shared_ptr<int>> slots;
    const SlotEntry kept = slots.Acquire();
    const SlotEntry dropped = slots.Acquire();
    auto value = std::make_shared<int>(1);
    // A weak pointer sees the destruction without delaying it; after the move below, the slot is
    // the value's sole owner.
    std::weak_ptr<int> watch = value;
    *slots.Find(kept.slot, kept.generation) = std::move(value);
    *slots.Find(dropped.slot, dropped.generation) = std::make_shared<int>(2);
    slots.Release(dropped.slot);
    EXPECT_EQ(slots[dropped.slot], nullptr) << "outside a pass the value goes at once";
    {
        auto outer = slots.OpenPass();
        {
            auto inner = slots.OpenPass();
            slots.Release(kept.slot);
            slots.Compact();
        }
        EXPECT_FALSE(watch.expired()) << "the outer pass is still open";
        // Both entries remain, even the one released before the pass, because no compaction has
        // run since either release.
        EXPECT_EQ(slots.Order().size(), 2u);
        EXPECT_EQ(slots.Find(kept.slot, kept.generation), nullptr);
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(slots.Order().empty()) << "the compaction asked for inside the pass ran at its end";
}

}  // namespace
}  // namespace Vestrel::Engine
