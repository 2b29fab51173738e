#pragma once
// What the console's rules answer: a value, or a refusal that says which rule refused. The rules
// know nothing of HTTP; the console's handlers map each refusal to a status in one place.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace giostra::server::console {

/// Why the console refused.
enum class Refused {
    badInput,        ///< a field is missing, of the wrong type or out of its bounds (detail: which)
    badCredentials,  ///< unknown login or wrong password (never told apart)
    throttled,       ///< too many failed sign-ins for this login or from this address
    noSession,       ///< no session cookie, or an unknown, expired or revoked session
    badCsrf,         ///< a write without the session's CSRF token
    forbidden,       ///< the operator's role does not grant the right
    mustChangePassword,  ///< the session may only change its one-time password
    exists,          ///< the thing to create is already there
    notFound,        ///< no such thing
    unavailable,     ///< the database cannot be reached or is failing
};

/// A refusal and its detail (the bad field, or the seconds to wait when throttled).
struct Refusal {
    Refused why = Refused::badInput;
    std::string detail;
    int64_t retryAfterSeconds = 0;
};

/// A value of T or a Refusal.
template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : v_(std::move(value)) {}
    Outcome(Refusal refusal) : v_(std::move(refusal)) {}
    Outcome(Refused why) : v_(Refusal{why, {}, 0}) {}
    bool Ok() const { return v_.index() == 0; }
    T& Value() { return std::get<0>(v_); }
    const T& Value() const { return std::get<0>(v_); }
    const Refusal& Error() const { return std::get<1>(v_); }

private:
    std::variant<T, Refusal> v_;
};

/// An Outcome with no value.
struct Done {};

}  // namespace giostra::server::console
