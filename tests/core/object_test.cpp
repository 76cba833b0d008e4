/*
 * Checks that a boxed value comes back only as the exact type it was boxed as, and which exception
 * each failure raises.
 */
#include "core/object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Vestrel::Core {
namespace {

TEST(Object, EmptyIsNullAndUnboxingItThrowsNullReference) {
    Object nothing;
    EXPECT_TRUE(nothing.IsNull());
    EXPECT_EQ(nothing.TryUnbox<int>(), nullptr);
    EXPECT_THROW(nothing.Unbox<int>(), NullReferenceException);
}

TEST(Object, UnboxesOnlyTheExactBoxedType) {
    // The braces fix the boxed type, so int32 is refused although 7 fits it.
    Object boxed = Object::Box(std::uint32_t{7});
    EXPECT_FALSE(boxed.IsNull());
    EXPECT_TRUE(boxed.Is<std::uint32_t>());
    EXPECT_FALSE(boxed.Is<std::int32_t>());
    EXPECT_EQ(boxed.Unbox<std::uint32_t>(), 7u);
    EXPECT_THROW(boxed.Unbox<std::int32_t>(), InvalidCastException);
    EXPECT_THROW(boxed.Unbox<std::string>(), InvalidCastException);
}

// Catching by the standard base also checks the inheritance.
TEST(Errors, ArgumentExceptionCarriesTheMessageTextAsGiven) {
    try {
        throw ArgumentException("obj");
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "obj");
    }
}

}  // namespace
}  // namespace Vestrel::Core
