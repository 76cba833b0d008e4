/*
 * Flattens SDK journal records into one line of text each, so that a test can compare a whole call
 * sequence with a list of strings. A record becomes its SDK, its call and then its fields, parted
 * by spaces.
 */
#include "journal_text.h"

#include <variant>

namespace Vestrel::Game {

namespace {

std::string ValueText(const Engine::EventValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    // Whatever is not a number must be text here; std::get throws std::bad_variant_access
    // otherwise.
    return std::get<std::string>(value);
}

std::string FieldText(const Engine::SdkValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int32_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                // What is left is a parameter list. The opening brace makes the size 1, so a
                // longer text already holds a pair and needs a comma; an empty list gives "{}".
                std::string text = "{";
                for (const Engine::EventParameter& parameter : v) {
                    if (text.size() > 1) text += ',';
                    text.append(parameter.key).append(":").append(ValueText(parameter.value));
                }
                return text + "}";
            }
        },
        value);
}

}  // namespace

std::string JournalText(const Engine::SdkRecord& record) {
    std::string text = record.sdk;
    text.append(" ").append(record.call);
    for (const Engine::SdkField& field : record.fields) text.append(" ").append(FieldText(field.value));
    return text;
}

// An index at or past the end gives an empty list.
std::vector<std::string> JournalTexts(const Engine::SdkJournal& journal, std::size_t from) {
    std::vector<std::string> texts;
    const auto& records = journal.Records();
    for (std::size_t i = from; i < records.size(); ++i) texts.push_back(JournalText(records[i]));
    return texts;
}

}  // namespace Vestrel::Game
