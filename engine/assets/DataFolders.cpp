/*
 * Works out the program's folders afresh on each call, so a new override or a changed environment
 * variable counts from the next call on. The only state is the pair of static override paths,
 * where an empty path means unset. The asset folders are built on DataPath, so overriding it moves
 * them together.
 */
#include "engine/assets/DataFolders.h"

#include <cstdlib>

namespace giostra {
namespace {

namespace fs = std::filesystem;

fs::path& DataOverride() {
    static fs::path p;
    return p;
}
fs::path& PersistentOverride() {
    static fs::path p;
    return p;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working folder stands in for the executable's.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset, so the lookup moves on to its next
    // choice.
    return (v && *v) ? v : nullptr;
}

}  // namespace

fs::path DataFolders::DataPath() {
    if (!DataOverride().empty()) return DataOverride();
    if (const char* env = Env("GIOSTRA_DATA_DIR")) return env;
    fs::path dir = ExecutableDir();
    for (fs::path d = dir; !d.empty(); d = d.parent_path()) {
        std::error_code ec;
        fs::path candidate = d / "data";
        if (fs::is_directory(candidate / "Resources", ec) ||
            fs::is_directory(candidate / "StreamingAssets", ec))
            return candidate;
        // The root is its own parent, so an absolute path never becomes empty: without this check
        // the climb would not end.
        if (d == d.parent_path()) break;
    }
    return dir / "data";
}

fs::path DataFolders::StreamingAssetsPath() {
    return DataPath() / "StreamingAssets";
}

fs::path DataFolders::ResourcesPath() {
    return DataPath() / "Resources";
}

fs::path DataFolders::PersistentDataPath() {
    fs::path p;
    if (!PersistentOverride().empty())
        p = PersistentOverride();
    else if (const char* env = Env("GIOSTRA_PERSISTENT_DIR"))
        p = env;
    else if (const char* xdg = Env("XDG_DATA_HOME"))
        p = fs::path(xdg) / "giostra";
    else if (const char* home = Env("HOME"))
        p = fs::path(home) / ".local/share/giostra";
    else
        p = fs::path("var") / "giostra";
    std::error_code ec;
    fs::create_directories(p, ec);  // a failure shows when the caller writes there
    return p;
}

void DataFolders::SetDataPath(const fs::path& path) {
    DataOverride() = path;
}

void DataFolders::SetPersistentDataPath(const fs::path& path) {
    PersistentOverride() = path;
}

}  // namespace giostra
