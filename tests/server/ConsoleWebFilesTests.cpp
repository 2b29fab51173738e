// The console page built into the program: every file of server/console/web is there byte for
// byte, every module it imports is served, and no request path reaches anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "server/console/WebFiles.h"

namespace giostra::test {
namespace {

namespace console = server::console;

// Binary mode keeps line endings as they are for the byte comparison. A file that cannot be opened
// reads as empty.
std::string ReadWebFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Without GIOSTRA_SOURCE_DIR the path is relative, so the test must then run from the top of the
// source tree.
std::filesystem::path WebDir() {
    const char* src = std::getenv("GIOSTRA_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / "server" / "console" / "web";
}

TEST(ConsoleWebFiles, EveryPageFileIsServedAsWrittenWithItsType) {
    int files = 0;
    // Goes from the disk to the program, so a page file added to the folder but not to the build
    // fails here. The iterator does not enter subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(WebDir())) {
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        if (ext != ".html" && ext != ".js" && ext != ".css") continue;
        ++files;
        const console::WebFile* f = console::FindWebFile("/admin/" + name);
        ASSERT_NE(f, nullptr) << name << " is not built into the program (server/CMakeLists.txt)";
        EXPECT_EQ(f->body, ReadWebFile(entry.path())) << name;
        EXPECT_EQ(f->contentType.substr(0, 5), "text/") << name;
        // For .js the type must contain "javascript"; for the others the extension without its
        // dot, such as "css" for .css.
        EXPECT_NE(f->contentType.find(ext == ".js" ? "javascript" : ext.substr(1)), std::string_view::npos) << name;
    }
    // Keeps the test from passing on a folder where the loop found little or nothing to compare.
    EXPECT_GE(files, 5);
    ASSERT_NE(console::FindWebFile("/admin/"), nullptr);
    EXPECT_EQ(console::FindWebFile("/admin/")->body, console::FindWebFile("/admin/index.html")->body);
    EXPECT_EQ(console::FindWebFile("/admin")->body, console::FindWebFile("/admin/index.html")->body);
}

TEST(ConsoleWebFiles, EveryImportAndLinkOfThePageIsServed) {
    // One group each for a module import, an href and a src. Leaving out # and : skips in-page
    // anchors and addresses with a scheme. The raw string needs its own delimiter, as the pattern
    // itself contains a parenthesis followed by a quote. Imports are matched only in single quotes
    // and starting with ./, so one written otherwise goes unchecked.
    std::regex ref(R"re((?:from\s+'\./([^']+)'|href="([^"#:]+)"|src="([^"#:]+)"))re");
    int refs = 0;
    for (const auto& [path, body] : console::EmbeddedWebFiles()) {
        if (path.find("/vendor/") != std::string_view::npos) continue;
        std::string text(body);
        // The iterator keeps pointing into the string it searches, hence the named copy of the
        // body.
        for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
            std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
            if (target.rfind("/admin/api/", 0) == 0) continue;
            // An import of './app.js' yields "app.js" and is looked up as "/admin/app.js"; a
            // target starting with a slash is used as it is. The groups need at least one
            // character, so target[0] exists.
            std::string url = target[0] == '/' ? target : "/admin/" + target;
            EXPECT_NE(console::FindWebFile(url), nullptr) << path << " names " << target;
            ++refs;
        }
    }
    EXPECT_GE(refs, 8) << "the page's stylesheets, scripts and modules";
}

TEST(ConsoleWebFiles, NoOtherPathIsServed) {
    // Near misses of real paths: the lookup must not fold case, collapse slashes, resolve dots,
    // decode percent signs or ignore a trailing slash.
    for (const char* path : {"/admin/../server/Cli.cpp", "/admin/./app.js", "/admin//app.js", "/admin/APP.JS",
                             "/admin/package.json", "/admin/package-lock.json", "/admin/node_modules/uplot/package.json",
                             "/admin/vendor/uPlot.cjs.js", "/admin/app.js/", "/admin/app.js%00", "/app.js", "", "/"})
        EXPECT_EQ(console::FindWebFile(path), nullptr) << path;
}

TEST(ConsoleWebFiles, AnswersKeepThePageToItsOwnOrigin) {
    std::map<std::string, std::string> h(console::ConsoleSecurityHeaders().begin(), console::ConsoleSecurityHeaders().end());
    // A missing header reads as an empty string here, which the search for the required parts then
    // reports.
    const std::string& csp = h["Content-Security-Policy"];
    for (const char* part : {"default-src 'none'", "script-src 'self'", "connect-src 'self'", "frame-ancestors 'none'"})
        EXPECT_NE(csp.find(part), std::string::npos) << part;
    // Rules out 'unsafe-inline' and 'unsafe-eval' in any directive, so the page can't rely on
    // inline scripts or styles.
    EXPECT_EQ(csp.find("unsafe"), std::string::npos);
    EXPECT_EQ(h["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(h["X-Frame-Options"], "DENY");
    // Nothing in the page loads from elsewhere: no absolute URL in its markup or modules.
    for (const auto& [path, body] : console::EmbeddedWebFiles()) {
        if (path.find("/vendor/") != std::string_view::npos) continue;
        // These are plain text searches over the whole file: even a code comment holding a full
        // address, or the word innerHTML, fails the test.
        EXPECT_EQ(body.find("http://"), std::string_view::npos) << path;
        EXPECT_EQ(body.find("https://"), std::string_view::npos) << path;
        EXPECT_EQ(body.find("innerHTML"), std::string_view::npos) << path << ": outside text goes in as text";
    }
}

}  // namespace
}  // namespace giostra::test
