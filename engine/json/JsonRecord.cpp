#include "engine/json/JsonRecord.h"

#include <charconv>
#include <cmath>

namespace giostra {

std::string JsonError::Describe() const {
    std::string line = path.empty() ? std::string("body") : path;
    line += ": expected ";
    line += expected;
    line += ", found ";
    line += found;
    return line;
}

namespace json_detail {

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // written as null
    // The double nearest to the float's shortest decimal form: nlohmann then prints that same
    // short form, instead of the float's exact binary value widened to double.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double widened = static_cast<double>(value);
    std::from_chars(buffer, end, widened);  // never strtod: it follows the C locale's decimal point
    return widened;
}

const char* TypeName(nlohmann::json::value_t type) {
    using Type = nlohmann::json::value_t;
    switch (type) {
        case Type::null:
            return "null";
        case Type::object:
            return "object";
        case Type::array:
            return "array";
        case Type::string:
            return "string";
        case Type::boolean:
            return "boolean";
        case Type::number_integer:
        case Type::number_unsigned:
            return "integer";
        case Type::number_float:
            return "number with a fraction";
        case Type::binary:
            return "binary";
        case Type::discarded:
            return "nothing";
    }
    return "unknown";
}

JsonError WrongType(const char* expected, nlohmann::json::value_t found) {
    return JsonError{"", expected, TypeName(found)};
}

JsonError OutOfRange(const char* expected) {
    return JsonError{"", expected, "a number out of its range"};
}

std::optional<nlohmann::json> ParseText(std::string_view text, JsonError& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 1: ..." -> from "parse error".
        std::string message = e.what();
        if (auto bracket = message.find("] ");
            message.starts_with("[json.exception.") && bracket != std::string::npos) {
            message.erase(0, bracket + 2);
        }
        error = JsonError{"", "JSON", message};
        return std::nullopt;
    }
}

// The prefixed path is built forwards into a new string: g++ 12 at -O2 reports a false overlap
// (-Wrestrict) for inserts at the front of a string.
void PrefixPath(JsonError& error, std::string_view key) {
    std::string prefixed(key);
    if (!error.path.empty() && error.path.front() != '[') prefixed += '.';
    prefixed += error.path;
    error.path = std::move(prefixed);
}

void PrefixIndex(JsonError& error, std::size_t index) {
    std::string prefixed = "[";
    prefixed += std::to_string(index);
    prefixed += ']';
    if (!error.path.empty() && error.path.front() != '[') prefixed += '.';
    prefixed += error.path;
    error.path = std::move(prefixed);
}

std::string DumpCompact(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void MarkPresent(JsonKeyPresence& presence, std::size_t index) {
    presence.presentKeys |= std::uint64_t{1} << index;
}

bool IsPresent(const JsonKeyPresence& presence, std::size_t index) {
    return (presence.presentKeys >> index) & 1u;
}

}  // namespace json_detail
}  // namespace giostra
