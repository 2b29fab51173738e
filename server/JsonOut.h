#pragma once
// Appending JSON text straight into an output buffer, for the answers on the hot path: the same
// bytes nlohmann's dump() writes (UTF-8 kept as is, control characters escaped), without
// building a document first.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace giostra::server::json_out {

/// Appends s as a quoted JSON string. s must be valid UTF-8 (it always comes from parsed JSON).
inline void String(std::string& out, std::string_view s) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the bytes that need no escape
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

/// Appends an integer.
inline void Int(std::string& out, int64_t v) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

/// Appends an integer as a quoted string (the module reads some totals as strings).
inline void IntString(std::string& out, int64_t v) {
    out += '"';
    Int(out, v);
    out += '"';
}

/// Appends true or false.
inline void Bool(std::string& out, bool v) {
    out += v ? "true" : "false";
}

}  // namespace giostra::server::json_out
