#pragma once
// The outcome of an operation that can fail for reasons outside the program (files, drivers):
// a value, or an error message for the log.
#include <optional>
#include <string>
#include <utility>

namespace giostra::render {

/// A value or the reason there is none.
template <class T>
class Result {
public:
    Result(T value) : value(std::move(value)) {}  ///< success
    static Result Fail(std::string why) {
        Result r;
        r.error = std::move(why);
        return r;
    }                                                             ///< failure
    explicit operator bool() const { return value.has_value(); }  ///< succeeded
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    const std::string& Error() const { return error; }  ///< why it failed (empty on success)
private:
    Result() = default;
    std::optional<T> value;
    std::string error;
};

/// Success without a value, or the reason for failure.
using Status = Result<bool>;
/// The successful Status.
inline Status Ok() {
    return Status(true);
}

}  // namespace giostra::render
