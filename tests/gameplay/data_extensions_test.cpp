// The game's JSON text: ToJson and ToDeserialized over the engine's value
// types and a game type of its own, and what unreadable text raises.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "gameplay/core/type_name.h"
#include "gameplay/utility/data_extensions.h"

namespace Vestrel::Game {

// A game type with the JSON library's functions of its own, nested engine
// values and a list included.
struct SavedWaypoints {
    std::string name;
    int level = 0;
    std::vector<Engine::Vector3> points;
    Engine::Color tint;
};
// Generates the to_json and from_json functions that the library finds through the namespace of
// the type, so the macro has to stay in the same namespace as the struct. Reading demands each
// listed field, and a field left out of the list would be neither written nor read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SavedWaypoints, name, level, points, tint)

namespace {

using DataExtensions::ToDeserialized;
using DataExtensions::ToJson;
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// Exact: the engine types' == is approximate for vectors.
void ExpectSameFloats(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    // A fatal failure leaves only this helper, not the calling test, and it keeps the loop from
    // reading past the shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << what << " field " << i;
}
// These overloads let ExpectRoundTrip handle the engine types alike. Their order is that of the
// constructor arguments and not that of the keys in the text.
std::vector<float> Fields(Vector2 v) { return {v.x, v.y}; }
std::vector<float> Fields(Vector3 v) { return {v.x, v.y, v.z}; }
std::vector<float> Fields(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
std::vector<float> Fields(Color c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
void ExpectRoundTrip(const T& value, const std::string& text) {
    // The text is compared first and then read back, so a mistake made alike in writing and
    // reading still shows up in the text.
    const std::string json = ToJson(value);
    EXPECT_EQ(json, text);
    ExpectSameFloats(Fields(ToDeserialized<T>(json)), Fields(value), json);
}

// The library keeps object keys sorted, hence w before x in a quaternion and a, b, g, r in a
// color. Whole floats keep their .0 in the text.
TEST(DataExtensionsTest, EngineValuesRoundTripThroughTheirText) {
    ExpectRoundTrip(Vector2(1.0f, -2.5f), R"({"x":1.0,"y":-2.5})");
    ExpectRoundTrip(Vector3(0.5f, 0.0f, -3.0f), R"({"x":0.5,"y":0.0,"z":-3.0})");
    ExpectRoundTrip(Quaternion(0.0f, 0.25f, 0.0f, 0.75f), R"({"w":0.75,"x":0.0,"y":0.25,"z":0.0})");
    ExpectRoundTrip(Color(1.0f, 0.5f, 0.25f, 0.125f), R"({"a":0.125,"b":0.25,"g":0.5,"r":1.0})");
}

// Floats that have no short decimal form, the extremes and -0 read back to
// the same bits.
TEST(DataExtensionsTest, EveryFiniteFloatReadsBackExactly) {
    // The list holds two fractions without an exact binary form, both ends of the range, the
    // smallest normal and the smallest denormal value, and negative zero.
    const float hard[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -0.0f};
    for (const float f : hard) {
        // The negated copy in y tests the opposite sign of each value as well.
        const Vector3 back = ToDeserialized<Vector3>(ToJson(Vector3(f, -f, 1.0f)));
        // Negative and positive zero compare equal, so the sign bit needs a check of its own.
        EXPECT_EQ(std::signbit(back.x), std::signbit(f)) << f;
        ExpectSameFloats(Fields(back), {f, -f, 1.0f}, std::to_string(f));
    }
}

TEST(DataExtensionsTest, ReadingTakesIntegersAndIgnoresUnknownFields) {
    // Fields are looked up by key, so y may come first in the text, and the string under z does no
    // harm because it is never converted.
    ExpectSameFloats(Fields(ToDeserialized<Vector2>(R"( {"y": 2, "x": -1, "z": "unused"} )")), {-1.0f, 2.0f}, "");
}

TEST(DataExtensionsTest, AGameTypeWithItsOwnFunctionsRoundTrips) {
    const SavedWaypoints saved{"river", 3, {Vector3(1, 2, 3), Vector3(-4, 0.5f, 6)}, Color::Red()};
    const std::string json = ToJson(saved);
    // The keys are sorted at both levels, and the integer level is written without a decimal
    // point, unlike the floats.
    EXPECT_EQ(json, R"({"level":3,"name":"river","points":[{"x":1.0,"y":2.0,"z":3.0},{"x":-4.0,"y":0.5,"z":6.0}],)"
                    R"("tint":{"a":1.0,"b":0.0,"g":0.0,"r":1.0}})");
    const auto back = ToDeserialized<SavedWaypoints>(json);
    EXPECT_EQ(back.name, "river");
    EXPECT_EQ(back.level, 3);
    // Fatal on a mismatch, because the second point is read right after it.
    ASSERT_EQ(back.points.size(), 2u);
    ExpectSameFloats(Fields(back.points[1]), {-4.0f, 0.5f, 6.0f}, "points[1]");
    ExpectSameFloats(Fields(back.tint), Fields(Color::Red()), "tint");
}

// The error names the type asked for and the library's reason; no object is
// returned.
template <class T>
void ExpectUnreadable(const std::string& json, const std::string& reason) {
    try {
        // The value is dropped, since only the exception matters. An exception of another type is
        // not caught here and fails the test as well.
        ToDeserialized<T>(json);
        ADD_FAILURE() << "read a value from " << json;
    } catch (const Core::ArgumentException& error) {
        const std::string message = error.what();
        // The colon after the name makes sure the whole type name matches and not just the start
        // of a longer one.
        EXPECT_NE(message.find("holds no " + PlainTypeName<T>() + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << json << " gave: " << message;
    }
}

TEST(DataExtensionsTest, MalformedTextRaisesAClearError) {
    // The texts range from blank and unclosed ones over stray commas and single quotes to NaN,
    // which JSON does not know. Text after a complete object is refused too, so a valid beginning
    // is not enough.
    for (const char* json : {"", "   ", "{", R"({"x":1.0,"y":2.0)", R"({"x":1.0,,"y":2.0})", R"({"x":1.0,"y":2.0,})",
                             "x=1,y=2", R"({"x":1.0,"y":2.0} trailing)", R"({'x':1.0,'y':2.0})", R"({"x":NaN,"y":0})"}) {
        ExpectUnreadable<Vector2>(json, "parse error");
    }
}

// Each text lacks a single key, so the key in the message is certain. In the last one the gap is
// in a nested point: the reason names its z, while the error still names SavedWaypoints, the type
// asked for.
TEST(DataExtensionsTest, AMissingFieldRaisesAClearError) {
    ExpectUnreadable<Vector2>(R"({"x":1.0})", "key 'y' not found");
    ExpectUnreadable<Vector3>(R"({"x":1.0,"y":2.0})", "key 'z' not found");
    ExpectUnreadable<Quaternion>(R"({"x":0.0,"y":0.0,"z":0.0})", "key 'w' not found");
    ExpectUnreadable<Color>(R"({"r":1.0,"g":1.0,"a":1.0})", "key 'b' not found");
    ExpectUnreadable<SavedWaypoints>(R"({"name":"river","level":3,"points":[{"x":1,"y":2}],"tint":{"r":1,"g":0,"b":0,"a":1}})",
                                     "key 'z' not found");
}

// An array or a null fails at the first lookup by key, before any field is converted, so its
// reason differs from that of a field holding the wrong kind of value.
TEST(DataExtensionsTest, AValueOfAnotherKindRaisesAClearError) {
    ExpectUnreadable<Vector2>(R"({"x":"one","y":2.0})", "type must be number");
    ExpectUnreadable<Vector2>("[1.0, 2.0]", "cannot use at() with array");
    ExpectUnreadable<Vector3>("null", "cannot use at() with null");
    ExpectUnreadable<SavedWaypoints>(R"({"name":7,"level":3,"points":[],"tint":{"r":1,"g":0,"b":0,"a":1}})",
                                     "type must be string");
}

// A NaN or an infinity has no JSON form: written as null, it does not read
// back as a number.
TEST(DataExtensionsTest, NonFiniteFieldsAreWrittenAsNullAndDoNotReadBack) {
    const std::string json = ToJson(Vector2(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()));
    EXPECT_EQ(json, R"({"x":null,"y":null})");
    // Writing raises nothing; the loss shows only on reading, when the null is refused as a
    // number.
    ExpectUnreadable<Vector2>(json, "type must be number, but is null");
}

}  // namespace
}  // namespace Vestrel::Game
