/*
 * Turns a struct's declared field list into JSON and back by walking a tuple of key and
 * member-pointer pairs. The macros at the end build that tuple; WriteRecord and ReadRecord unpack
 * it with std::apply, while Write and Read pick a rule from the C++ type at compile time and
 * recurse for nested records and vector elements. An error starts with an empty path at the
 * failing value, and each enclosing record or vector puts its key or index in front as it returns.
 * A field's place in the tuple doubles as its presence bit, so ReadRecord and FieldIndex must
 * count alike.
 */
#pragma once
// Internals of JsonRecord.h: the field list a record declares, and the per-type read and write
// rules. Nothing here is meant to be called directly.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonTypes.h"

namespace giostra {
namespace json_detail {

// One declared field: its key (the member's own name) and the member pointer.
template <class Record, class Member>
struct Field {
    // Points at the literal GIOSTRA_JSON_FIELD makes from the member's name, so it needs no owner.
    // Renaming the member renames the JSON key.
    const char* key;
    Member Record::*member;
};

template <class Record, class Member>
constexpr Field<Record, Member> MakeField(const char* key, Member Record::*member) {
    return {key, member};
}

// A record is a type for which GIOSTRA_JSON_RECORD declared the field list (found by ADL).
template <class T>
concept Record = requires {
    GiostraJsonFields(static_cast<const T*>(nullptr));
};

// Taken from the tuple's type alone: decltype does not evaluate the call, so the null pointer is
// never used.
template <class T>
inline constexpr std::size_t kFieldCount =
    std::tuple_size_v<decltype(GiostraJsonFields(static_cast<const T*>(nullptr)))>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// bool is an integral type in C++; it is taken out so that true and 1 stay different things in
// JSON.
template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Non-template helpers (JsonRecord.cpp).
double FloatForJson(float value);
const char* TypeName(nlohmann::json::value_t type);
JsonError WrongType(const char* expected, nlohmann::json::value_t found);
JsonError OutOfRange(const char* expected);
std::optional<nlohmann::json> ParseText(std::string_view text, JsonError& error);
// Both helpers put a dot only between a key or index and a following key. A bad title in the third
// element of list grows from "title" to "[2].title" to "list[2].title".
void PrefixPath(JsonError& error, std::string_view key);
void PrefixIndex(JsonError& error, std::size_t index);
std::string DumpCompact(const nlohmann::ordered_json& value);

// Wording for error messages only. Read checks the range of the real type, so an 8-bit or 16-bit
// field is also reported as a 32-bit integer.
template <class T>
const char* IntegerName() {
    if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) <= 4)
            return "32-bit integer";
        else
            return "64-bit integer";
    } else {
        if constexpr (sizeof(T) <= 4)
            return "unsigned 32-bit integer";
        else
            return "unsigned 64-bit integer";
    }
}

// ---- writing ----

template <class T>
nlohmann::ordered_json Write(const T& value);

// ordered_json keeps insertion order and the comma fold runs left to right, which together give
// keys in declaration order.
template <Record T>
nlohmann::ordered_json WriteRecord(const T& record) {
    // Made an object at once, so a record without fields is written as {} and not as null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((object[field.key] = Write(record.*(field.member))), ...); },
               GiostraJsonFields(static_cast<const T*>(nullptr)));
    return object;
}

template <class T>
nlohmann::ordered_json Write(const T& value) {
    if constexpr (Record<T>) {
        return WriteRecord(value);
    } else if constexpr (IsVector<T>::value) {
        // Made an array at once for the same reason: an empty vector gives [], not null.
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(value);
    } else if constexpr (std::is_same_v<T, double> || kIsInteger<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        // The enumerators' numbers are part of the format, so renumbering them changes the meaning
        // of bodies already written.
        return static_cast<std::underlying_type_t<T>>(value);
    } else {
        // The condition depends on T, so it fails only when an unsupported type really reaches
        // this branch.
        static_assert(sizeof(T) == 0, "type not supported in a JSON record");
    }
}

// ---- reading ----
// Each Read returns an error (with the path below this value) or nothing. On error the target
// may be half-filled: callers parse into a fresh record and only hand it out whole.

template <class T, class J>
std::optional<JsonError> Read(const J& value, T& out);

template <Record T, class J>
std::optional<JsonError> ReadRecord(const J& value, T& record) {
    // MarkPresent shifts a 64-bit one by the field's index, and a shift by 64 or more is
    // undefined.
    static_assert(!std::is_base_of_v<JsonKeyPresence, T> || kFieldCount<T> <= 64,
                  "presence is kept for at most 64 fields");
    if (!value.is_object()) return WrongType("object", value.type());
    std::optional<JsonError> error;
    std::size_t index = 0;
    auto readField = [&](const auto& field) {
        // The fold cannot be broken off, so after the first error the remaining fields return here
        // untouched.
        if (error) return;
        // Counted before the early return below, so absent fields use up their index too: with
        // fields a, b, c and no b in the body, c still gets bit 2.
        const std::size_t fieldIndex = index++;
        auto found = value.find(field.key);
        // An absent key and a null value both leave the field at its default.
        if (found == value.end() || found->is_null()) return;
        error = Read(*found, record.*(field.member));
        if (error) {
            PrefixPath(*error, field.key);
            return;
        }
        // Reached only after a successful read of a non-null value. Bits are set and never cleared
        // here, so a reused record would keep those of its earlier body.
        if constexpr (std::is_base_of_v<JsonKeyPresence, T>) MarkPresent(record, fieldIndex);
    };
    std::apply([&](const auto&... field) { (readField(field), ...); },
               GiostraJsonFields(static_cast<const T*>(nullptr)));
    return error;
}

template <class T, class J>
std::optional<JsonError> Read(const J& value, T& out) {
    using Type = nlohmann::json::value_t;
    if constexpr (Record<T>) {
        return ReadRecord(value, out);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return WrongType("array", value.type());
        // Elements are read into a local vector, so a failing element leaves `out` as it was.
        T elements;
        elements.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A null element keeps its place with a default value: [1, null, 3] read into a vector
            // of int gives 1, 0, 3.
            if (value[i].is_null()) continue;
            if (auto error = Read(value[i], elements[i])) {
                PrefixIndex(*error, i);
                return error;
            }
        }
        out = std::move(elements);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return WrongType("string", value.type());
        out = value.template get_ref<const std::string&>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return WrongType("boolean", value.type());
        out = value.template get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Integers are accepted too, so a body may write 3 for 3.0.
        if (!value.is_number())
            return WrongType(sizeof(T) == 4 ? "32-bit float" : "64-bit float", value.type());
        // Read as double first, so that the range can be tested before narrowing to float.
        const double number = value.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // From halfway past the largest float on, the value would round to infinity.
            if (std::abs(number) >= 0x1.ffffffp+127) return OutOfRange("32-bit float");
        }
        out = static_cast<T>(number);
        return std::nullopt;
    } else if constexpr (kIsInteger<T> || std::is_enum_v<T>) {
        using Int =
            std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        // nlohmann's parser stores negative integers as signed and the others as unsigned, so both
        // branches are needed for one C++ type. std::in_range compares true values without sign
        // conversion: -1 is refused for an unsigned field, 300 for an 8-bit one.
        if (value.type() == Type::number_integer) {
            const auto number = value.template get<std::int64_t>();
            if (!std::in_range<Int>(number)) return OutOfRange(IntegerName<Int>());
            // For an enum, a number that fits the underlying type is taken even if no enumerator
            // has it, so users of the field must expect unknown values.
            out = static_cast<T>(number);
            return std::nullopt;
        }
        if (value.type() == Type::number_unsigned) {
            const auto number = value.template get<std::uint64_t>();
            if (!std::in_range<Int>(number)) return OutOfRange(IntegerName<Int>());
            out = static_cast<T>(number);
            return std::nullopt;
        }
        // 5.0 ends here as well, since the parser stores it as floating point although its value
        // is whole.
        return WrongType(IntegerName<Int>(), value.type());
    } else {
        static_assert(sizeof(T) == 0, "type not supported in a JSON record");
    }
}

// Finds the position of a member in the declared list, or kFieldCount when it is not declared,
// which Has tests for.
template <class T, class M>
std::size_t FieldIndex(M T::*member) {
    std::size_t index = 0, found = kFieldCount<T>;
    // Only pointers of the same type can be compared, so fields of other types are passed over but
    // still counted. With string a, int b, string c, asking for c compares a and c and gives 2.
    auto check = [&](const auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field.member)>, M T::*>) {
            if (field.member == member) found = index;
        }
        ++index;
    };
    std::apply([&](const auto&... field) { (check(field), ...); },
               GiostraJsonFields(static_cast<const T*>(nullptr)));
    return found;
}

}  // namespace json_detail
}  // namespace giostra

// GIOSTRA_JSON_FOR_EACH(macro, Type, a, b, c) -> macro(Type, a), macro(Type, b), macro(Type, c)
// (the usual __VA_OPT__ recursion: each rescan unrolls one field, 4^4 rescans are plenty).
#define GIOSTRA_JSON_PARENS ()
// A list needing more rescans than these would leave a GIOSTRA_JSON_FOR_EACH_AGAIN in the code,
// which does not compile.
#define GIOSTRA_JSON_EXPAND(...) \
    GIOSTRA_JSON_EXPAND4(GIOSTRA_JSON_EXPAND4(GIOSTRA_JSON_EXPAND4(GIOSTRA_JSON_EXPAND4(__VA_ARGS__))))
#define GIOSTRA_JSON_EXPAND4(...) \
    GIOSTRA_JSON_EXPAND3(GIOSTRA_JSON_EXPAND3(GIOSTRA_JSON_EXPAND3(GIOSTRA_JSON_EXPAND3(__VA_ARGS__))))
#define GIOSTRA_JSON_EXPAND3(...) \
    GIOSTRA_JSON_EXPAND2(GIOSTRA_JSON_EXPAND2(GIOSTRA_JSON_EXPAND2(GIOSTRA_JSON_EXPAND2(__VA_ARGS__))))
#define GIOSTRA_JSON_EXPAND2(...) \
    GIOSTRA_JSON_EXPAND1(GIOSTRA_JSON_EXPAND1(GIOSTRA_JSON_EXPAND1(GIOSTRA_JSON_EXPAND1(__VA_ARGS__))))
#define GIOSTRA_JSON_EXPAND1(...) __VA_ARGS__
// With no fields __VA_OPT__ drops everything, leaving std::make_tuple() with no arguments.
#define GIOSTRA_JSON_FOR_EACH(macro, Type, ...) \
    __VA_OPT__(GIOSTRA_JSON_EXPAND(GIOSTRA_JSON_FOR_EACH_HELPER(macro, Type, __VA_ARGS__)))
#define GIOSTRA_JSON_FOR_EACH_HELPER(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(, GIOSTRA_JSON_FOR_EACH_AGAIN GIOSTRA_JSON_PARENS(macro, Type, __VA_ARGS__))
// A macro is not expanded inside its own expansion. The helper therefore leaves this name apart
// from its parentheses, and the next rescan joins them and starts the helper afresh.
#define GIOSTRA_JSON_FOR_EACH_AGAIN() GIOSTRA_JSON_FOR_EACH_HELPER
// The leading :: makes the name resolve from whatever namespace the record is declared in.
#define GIOSTRA_JSON_FIELD(Type, name) ::giostra::json_detail::MakeField(#name, &Type::name)
