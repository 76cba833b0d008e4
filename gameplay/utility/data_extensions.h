// Game data as JSON text and back: ToJson writes any value the JSON library
// (nlohmann-json) can write, that is any type with the library's to_json,
// and ToDeserialized<T> reads a T from text through T's from_json. The
// engine's Vector2, Vector3, Quaternion and Color have theirs
// (engine_json.h).
//
// The text is compact, object keys in alphabetical order. Floats are written
// so that they read back to the same value; a NaN or an infinity has no JSON
// form and is written as null, which does not read back as a number.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <typeinfo>

#include "core/errors.h"
#include "gameplay/utility/engine_json.h"

namespace Vestrel::Game::DataExtensions {

namespace Detail {
// The JSON value of the text; Core::ArgumentException, naming the type being
// read, when the text is not one JSON value.
nlohmann::json Parse(std::string_view json, const std::type_info& type);
// Core::ArgumentException naming the type being read and why it could not be.
[[noreturn]] void ThrowUnreadable(const std::type_info& type, const nlohmann::json::exception& cause);
}  // namespace Detail

template <class T>
std::string ToJson(const T& obj) {
    return nlohmann::json(obj).dump();
}

// Text that is not JSON, or whose value is no T (a missing field, a field of
// another type), raises Core::ArgumentException and gives no object. Fields
// that T does not read are ignored.
template <class T>
T ToDeserialized(std::string_view json) {
    const nlohmann::json value = Detail::Parse(json, typeid(T));
    try {
        return value.get<T>();
    } catch (const nlohmann::json::exception& cause) {
        Detail::ThrowUnreadable(typeid(T), cause);
    }
}

}  // namespace Vestrel::Game::DataExtensions
