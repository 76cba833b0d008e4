/*
 * Holds the non-template half of the JSON reading: parsing, and turning the library's errors into
 * one exception that names the wanted type.
 */
#include "gameplay/utility/data_extensions.h"

#include "core/errors.h"
#include "gameplay/core/type_name.h"

namespace Vestrel::Game::DataExtensions::Detail {

nlohmann::json Parse(std::string_view json, const std::type_info& type) {
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& cause) {
        // ThrowUnreadable never returns, so this path needs no value.
        ThrowUnreadable(type, cause);
    }
}

void ThrowUnreadable(const std::type_info& type, const nlohmann::json::exception& cause) {
    throw Core::ArgumentException("The JSON text holds no " + PlainTypeName(type) + ": " + cause.what());
}

}  // namespace Vestrel::Game::DataExtensions::Detail
