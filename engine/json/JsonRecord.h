#pragma once
// Field-ordered JSON records. A record is a plain struct whose fields are declared once:
//
//     struct UsersAuthApiUserGameIntro : giostra::JsonKeyPresence {   // base only if presence is asked
//         std::string title;
//         std::string description;
//     };
//     GIOSTRA_JSON_RECORD(UsersAuthApiUserGameIntro, title, description)
//
// Writing is compact, keys in declaration order, every field present. Reading goes by key in any
// order; unknown keys are ignored; an absent key or a JSON null leaves the field at its C++ default.
// Field types: std::string, bool, integers (range-checked), float, double, enums (as their integer),
// nested records and std::vector of any of these. Floats are written in their shortest form that
// reads back to the same float ("0.1", not "0.10000000149011612"); NaN and infinities become null.

#include <cassert>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecordDetail.h"

/// Declares the JSON fields of `Type` in order; place it after the struct, in the struct's namespace.
#define GIOSTRA_JSON_RECORD(Type, ...)                                                        \
    [[maybe_unused]] inline auto GiostraJsonFields(const Type*) {                             \
        return std::make_tuple(GIOSTRA_JSON_FOR_EACH(GIOSTRA_JSON_FIELD, Type, __VA_ARGS__)); \
    }

namespace giostra {

/// A parsed record, or the error that prevented it; a failed parse hands out no partial record.
template <class T>
struct JsonParseResult {
    T value{};
    std::optional<JsonError> error;
    /// True when the body was read into `value`.
    bool Ok() const { return !error.has_value(); }
    explicit operator bool() const { return Ok(); }
};

/// The record as a JSON value (keys in declaration order), to embed in a larger document.
template <json_detail::Record T>
nlohmann::ordered_json ToJsonValue(const T& record) {
    return json_detail::WriteRecord(record);
}

/// The record as compact JSON text (invalid UTF-8 in strings is written as U+FFFD).
template <json_detail::Record T>
std::string ToJson(const T& record) {
    return json_detail::DumpCompact(json_detail::WriteRecord(record));
}

/// Reads a record from an already parsed JSON value (either nlohmann flavour).
template <json_detail::Record T, class J>
JsonParseResult<T> FromJsonValue(const J& value) {
    JsonParseResult<T> result;
    result.error = json_detail::ReadRecord(value, result.value);
    if (result.error) result.value = T{};
    return result;
}

/// Parses a body into a fresh record: C++ defaults, overwritten by the keys the body holds.
template <json_detail::Record T>
JsonParseResult<T> FromJson(std::string_view text) {
    JsonError error;
    std::optional<nlohmann::json> parsed = json_detail::ParseText(text, error);
    if (!parsed) return JsonParseResult<T>{T{}, std::move(error)};
    return FromJsonValue<T>(*parsed);
}

/// Whether the body that filled `record` carried `field` with a non-null value.
template <class T, class M>
bool Has(const T& record, M T::*field) {
    static_assert(std::is_base_of_v<JsonKeyPresence, T>, "derive the record from giostra::JsonKeyPresence");
    static_assert(json_detail::kFieldCount<T> <= 64, "presence is kept for at most 64 fields");
    const std::size_t index = json_detail::FieldIndex(field);
    assert(index < json_detail::kFieldCount<T> && "field not declared in GIOSTRA_JSON_RECORD");
    return index < json_detail::kFieldCount<T> && json_detail::IsPresent(record, index);
}

}  // namespace giostra
