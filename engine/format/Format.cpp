#include "engine/format/Format.h"

#include <cmath>
#include <cstdint>

namespace giostra {
namespace {
// Main-thread setting, written at start-up from the device culture.
std::string& GroupSeparator() {
    static std::string separator = ".";
    return separator;
}

std::string GroupDigits(std::uint64_t magnitude, bool negative) {
    const std::string digits = std::to_string(magnitude);
    const std::string& separator = GroupSeparator();
    std::string out;
    out.reserve(digits.size() + (digits.size() / 3) * separator.size() + 1);
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

void AppendTwoDigits(std::string& out, long long value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}
}  // namespace

void SetNumberGroupSeparator(std::string_view separator) {
    GroupSeparator() = separator;
}

const std::string& NumberGroupSeparator() {
    return GroupSeparator();
}

std::string FormatNumber(long long value) {
    // Magnitude in unsigned arithmetic, so the most negative value has one too.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return GroupDigits(magnitude, value < 0);
}

std::string FormatNumberRounded(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "\u221E" : "-\u221E";
    const double rounded = std::round(value);  // half away from zero
    if (std::abs(rounded) >= 0x1p64) return FormatNumber(value > 0 ? INT64_MAX : INT64_MIN);
    const auto magnitude = static_cast<std::uint64_t>(std::abs(rounded));
    return GroupDigits(magnitude, rounded < 0 && magnitude != 0);  // -0.4 shows "0", not "-0"
}

std::string FormatTimeSpan(double seconds) {
    // As the engine's time span does: the seconds become whole milliseconds, rounded half away
    // from zero (which also absorbs float error: 12.34f is 12.3400001... and 0.29f 0.2899999...),
    // and "ff" then truncates to hundredths. "mm" is the minutes component (0-59): whole hours
    // are not shown. A negative span shows its magnitude, as the pattern has no sign.
    constexpr double kMaxMilliseconds = 9.2e14;  // the span type's range
    const double milliseconds = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) >= kMaxMilliseconds) return "00:00.00";
    const long long total = std::llabs(static_cast<long long>(milliseconds));
    std::string out;
    out.reserve(8);
    AppendTwoDigits(out, (total / 60000) % 60);
    out += ':';
    AppendTwoDigits(out, (total / 1000) % 60);
    out += '.';
    AppendTwoDigits(out, (total % 1000) / 10);
    return out;
}

std::string ToUpperCulture(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // U+00E0 … U+00FE lower case (except ÷ U+00F7) have their capital 0x20 lower in the second byte.
            unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next = static_cast<unsigned char>(next - 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(next);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace giostra
