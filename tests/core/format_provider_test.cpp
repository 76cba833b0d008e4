/*
 * Checks that the current format provider starts out invariant, changes only while a
 * CurrentFormatProviderScope lives, and belongs to one thread.
 */
#include "core/format_provider.h"

#include <gtest/gtest.h>

#include <thread>

namespace Vestrel::Core {
namespace {

FormatProvider CommaCulture() {
    FormatProvider culture;
    // The group separator changes too, so that the two never share a character.
    culture.DecimalSeparator = ",";
    culture.GroupSeparator = ".";
    return culture;
}

TEST(FormatProvider, CurrentStartsInvariantAndScopeRestoresIt) {
    EXPECT_EQ(FormatProvider::Current().DecimalSeparator, ".");
    {
        CurrentFormatProviderScope scope(CommaCulture());
        EXPECT_EQ(FormatProvider::Current().DecimalSeparator, ",");
        EXPECT_EQ(FormatProvider::Invariant().DecimalSeparator, ".");
    }
    EXPECT_EQ(FormatProvider::Current().DecimalSeparator, ".");
}

TEST(FormatProvider, CurrentIsPerThread) {
    CurrentFormatProviderScope scope(CommaCulture());
    std::string seenOnOtherThread;
    // Joined before the text is read, so there is no race on it. The new thread starts from the
    // invariant provider and does not inherit this scope.
    std::thread([&] { seenOnOtherThread = FormatProvider::Current().DecimalSeparator; }).join();
    EXPECT_EQ(seenOnOtherThread, ".");
    EXPECT_EQ(FormatProvider::Current().DecimalSeparator, ",");
}

}  // namespace
}  // namespace Vestrel::Core
