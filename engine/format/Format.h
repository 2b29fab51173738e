#pragma once
// The module's two display formats: counted numbers ("#,##0" with the device culture's digit-group
// separator) and timer values (the time-span pattern "mm\:ss\.ff").

#include <concepts>
#include <string>
#include <string_view>

namespace giostra {

/// Sets the digit-group separator of the device culture (process-wide; Italian "." at start).
void SetNumberGroupSeparator(std::string_view separator);

/// The digit-group separator in use.
const std::string& NumberGroupSeparator();

/// "#,##0": 50000 -> "50.000", -1234 -> "-1.234", 0 -> "0".
std::string FormatNumber(long long value);

/// "#,##0" of a non-integral value, rounded half away from zero first (2.5 -> "3", -0.4 -> "0").
std::string FormatNumberRounded(double value);

/// Floating-point values go through the rounding form, never through a silent truncation.
template <std::floating_point F>
std::string FormatNumber(F value) {
    return FormatNumberRounded(static_cast<double>(value));
}

/// Upper case as the Italian device culture writes it: ASCII and the accented Latin-1 letters
/// (à → À, è → È …); everything else, markup included, is kept byte for byte.
std::string ToUpperCulture(std::string_view text);

/// "mm\:ss\.ff" of a span of seconds: 12.34 -> "00:12.34", 123 -> "02:03.00" (see Format.cpp).
std::string FormatTimeSpan(double seconds);

}  // namespace giostra
