#pragma once
// The two small public types the JSON record internals need before the templates: the error of a
// failed read and the presence bits a record may carry.

#include <cstddef>
#include <cstdint>
#include <string>

namespace giostra {

class JsonKeyPresence;

namespace json_detail {
void MarkPresent(JsonKeyPresence& presence, std::size_t index);
bool IsPresent(const JsonKeyPresence& presence, std::size_t index);
}  // namespace json_detail

/// Why a body could not be read: where (a field path such as "list[2].tutorial.title", empty for
/// the body itself), what was expected there and what was found (a JSON type or a syntax error).
struct JsonError {
    std::string path;
    std::string expected;
    std::string found;
    /// One line for a log: "list[2].id: expected 32-bit integer, found string". Never quotes values.
    std::string Describe() const;
};

/// Base of records whose readers need to know which keys a parsed body carried (at most 64 fields).
class JsonKeyPresence {
public:
    /// Presence is not part of a record's value: records equal in every field compare equal.
    bool operator==(const JsonKeyPresence&) const { return true; }

private:
    std::uint64_t presentKeys = 0;
    friend void json_detail::MarkPresent(JsonKeyPresence&, std::size_t);
    friend bool json_detail::IsPresent(const JsonKeyPresence&, std::size_t);
};

}  // namespace giostra
