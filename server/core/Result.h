#pragma once
// What the rules answer: a value, or a domain error that says which rule refused and why. The
// rules know nothing of HTTP: the transport maps each fault to a status and a message in one
// place (server/api/ErrorReplies.cpp).
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace giostra::server::core {

/// Why a request was refused, in the rules' own terms.
enum class Fault {
    badBody,           ///< the request body is not a JSON object
    badField,          ///< a required field is missing or of the wrong type (detail: its name)
    badToken,          ///< no access token, a forged or expired one, or a player the database lacks
    badRefresh,        ///< a refresh token that is forged, unknown, expired or revoked
    refreshReused,     ///< an old refresh token presented again: its family is revoked now
    noRoute,           ///< no such endpoint
    wrongMethod,       ///< the endpoint exists under another method
    noSeason,          ///< the request names another season than the caller's
    noPlay,            ///< no such play of the caller's
    noContent,         ///< no such content
    noTurns,           ///< no turns left today
    resultRecorded,    ///< the play already has a result with other points
    pointsOutOfRange,  ///< points outside 0 … the game's cap (detail: the cap)
    resultRefused,     ///< the result's check refused it: a log that does not replay, a total no play gives
    rateLimited,       ///< too many sign-ins or refreshes from one address
    headerTooLarge,    ///< the request header is over its limit
    bodyTooLarge,      ///< the declared or sent body is over its limit
    badFraming,        ///< HTTP framing that must be refused (bad Content-Length, bad header name)
    unavailable,       ///< the database cannot be reached or is failing
    internal,          ///< a bug or an unexpected failure
};

/// A refusal: the fault and, for some faults, a detail that the message names.
struct DomainError {
    Fault fault = Fault::internal;
    std::string detail;
};

/// A value of T or a DomainError.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(DomainError error) : v_(std::move(error)) {}
    Result(Fault fault) : v_(DomainError{fault, {}}) {}
    /// Whether this holds a value.
    bool Ok() const { return v_.index() == 0; }
    /// The value (only when Ok).
    T& Value() { return std::get<0>(v_); }
    const T& Value() const { return std::get<0>(v_); }
    /// The refusal (only when not Ok).
    const DomainError& Error() const { return std::get<1>(v_); }

private:
    std::variant<T, DomainError> v_;
};

/// A check that passes (nothing) or refuses.
using Refusal = std::optional<DomainError>;

/// The JSON text of an answer, in the module's message forms.
using Body = std::string;

}  // namespace giostra::server::core
