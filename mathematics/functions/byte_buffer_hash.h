// Hashing of a block of memory to 32 bits: the XXH32 algorithm with a seed,
// bit for bit, independent of the host's byte order and of the alignment.
#pragma once

#include <cstdint>

namespace Vestrel::Mathematics::Math {

// Reads exactly numBytes bytes from pBuffer (any alignment) and writes nothing.
// A negative numBytes reads nothing and throws Core::ArgumentException
// ("numBytes"); with numBytes == 0 pBuffer may be null.
std::uint32_t Hash(const void* pBuffer, std::int32_t numBytes, std::uint32_t seed);

}  // namespace Vestrel::Mathematics::Math
