#include "mathematics/functions/byte_buffer_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"

namespace {

using Vestrel::Mathematics::Math::Hash;

std::uint32_t HashText(const std::string& text, std::uint32_t seed) {
    return Hash(text.data(), static_cast<std::int32_t>(text.size()), seed);
}

struct TextVector {
    const char* text;
    std::uint32_t seed;
    std::uint32_t expected;
};

// Published XXH32 values.
TEST(ByteBufferHash, MatchesPublishedTextVectors) {
    const TextVector vectors[] = {
        {"", 0, 0x02CC5D05u},
        {"", 0x9E3779B1u, 0x36B78AE7u},
        {"a", 0, 0x550D7456u},
        {"abc", 0, 0x32D153FFu},
        {"Nobody inspects the spammish repetition", 0, 0xE2293B2Fu},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(HashText(v.text, v.seed), v.expected) << '"' << v.text << "\" seed " << v.seed;
    }
}

TEST(ByteBufferHash, TailBytesAreUnsigned) {
    const unsigned char byte = 0xFF;
    EXPECT_EQ(Hash(&byte, 1, 0), 0x96BCD8CCu);
}

// The reference sanity buffer of the XXH32 test suite: byte i is the top byte
// of a 64-bit generator multiplied by the 64-bit golden prime at each step.
std::vector<unsigned char> SanityBuffer(std::size_t size) {
    std::vector<unsigned char> buffer(size);
    std::uint64_t generator = 2654435761u;
    for (auto& byte : buffer) {
        byte = static_cast<unsigned char>(generator >> 56);
        generator *= 11400714785074694797ull;
    }
    return buffer;
}

struct BufferVector {
    std::int32_t length;
    std::uint32_t seed;
    std::uint32_t expected;
};

// Short start with word and byte tails (14), and many stripes with a tail (222).
TEST(ByteBufferHash, MatchesPublishedSanityVectors) {
    const auto buffer = SanityBuffer(222);
    const BufferVector vectors[] = {
        {1, 0, 0xCF65B03Eu},   {1, 2654435761u, 0xB4545AA4u},   {14, 0, 0x1208E7E2u},
        {14, 2654435761u, 0x6AF1D1FEu}, {222, 0, 0x5BD11DBDu}, {222, 2654435761u, 0x58803C5Fu},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(Hash(buffer.data(), v.length, v.seed), v.expected) << "length " << v.length << " seed " << v.seed;
    }
}

// Words are assembled from bytes, so the address of the first byte cannot
// matter; every split between stripes, words and bytes is crossed.
TEST(ByteBufferHash, ResultDoesNotDependOnAlignment) {
    const auto bytes = SanityBuffer(40);
    std::vector<unsigned char> storage(bytes.size() + 8);
    for (std::size_t offset = 1; offset < 8; ++offset) {
        std::memcpy(storage.data() + offset, bytes.data(), bytes.size());
        for (std::int32_t length = 0; length <= 40; ++length) {
            EXPECT_EQ(Hash(storage.data() + offset, length, 0x1234u), Hash(bytes.data(), length, 0x1234u))
                << "offset " << offset << " length " << length;
        }
    }
}

TEST(ByteBufferHash, EmptyBufferMayBeNull) {
    EXPECT_EQ(Hash(nullptr, 0, 0), 0x02CC5D05u);
}

TEST(ByteBufferHash, NegativeLengthIsAnInvalidArgumentAndReadsNothing) {
    try {
        Hash(nullptr, -1, 0);
        FAIL() << "no error";
    } catch (const Vestrel::Core::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "numBytes");
    }
    EXPECT_THROW(Hash(nullptr, INT32_MIN, 0), Vestrel::Core::ArgumentException);
}

}  // namespace
