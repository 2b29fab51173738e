/*
 * Serves the console's pages from files embedded in the program and holds the security headers for
 * its answers. The table is built at the first lookup, each entry with a content type chosen from
 * the end of its path, and is only read afterwards. Paths are matched exactly.
 */
#include "server/console/WebFiles.h"

#include <map>

namespace giostra::server::console {

namespace {

std::string_view TypeOf(std::string_view path) {
    auto ends = [&](std::string_view s) { return path.size() >= s.size() && path.substr(path.size() - s.size()) == s; };
    if (ends(".html")) return "text/html; charset=utf-8";
    if (ends(".js")) return "text/javascript; charset=utf-8";
    if (ends(".css")) return "text/css; charset=utf-8";
    if (ends(".svg")) return "image/svg+xml";
    if (ends(".png")) return "image/png";
    // With the nosniff header below, a browser won't guess a better type, so a new kind of file
    // needs its own line above.
    return "application/octet-stream";
}

const std::map<std::string_view, WebFile>& Files() {
    // Built once, even when several threads ask first together; it never changes later, so
    // pointers into it stay valid.
    static const std::map<std::string_view, WebFile> files = [] {
        std::map<std::string_view, WebFile> m;
        // The keys are views, so the path texts must outlive the map.
        for (const auto& [path, body] : EmbeddedWebFiles()) m[path] = WebFile{path, TypeOf(path), body};
        return m;
    }();
    return files;
}

}  // namespace

const WebFile* FindWebFile(std::string_view path) {
    if (path == "/admin" || path == "/admin/") path = "/admin/index.html";
    auto it = Files().find(path);
    return it == Files().end() ? nullptr : &it->second;
}

const std::vector<std::pair<std::string, std::string>>& ConsoleSecurityHeaders() {
    // 'self' without 'unsafe-inline' makes browsers block inline scripts and styles: pages must
    // load both from files.
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
         "font-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
    };
    return headers;
}

}  // namespace giostra::server::console
