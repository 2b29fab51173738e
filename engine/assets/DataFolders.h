#pragma once
// Where a program finds its data.
//
// The application's data folder (read-only at run time) is, in order:
//   1. the folder set with DataFolders::SetDataPath (tests);
//   2. the environment variable GIOSTRA_DATA_DIR;
//   3. the first folder named "data" holding "Resources" or "StreamingAssets" found beside the
//      executable or in one of its parent folders (the build writes it to <build>/data, so
//      <build>/app/giostra/giostra and <build>/tests/engine/assets/… both find <build>/data);
//   4. otherwise "data" beside the executable.
// Inside it: "StreamingAssets" (the streaming-assets folder, where the local bundle lives at
// "brivo-android/assetbundles"), "Resources" (built-in assets) and "AssetBundles".
//
// The persistent (local) data folder, where the module writes its own files, is, in order: the
// folder set with SetPersistentDataPath; GIOSTRA_PERSISTENT_DIR; $XDG_DATA_HOME/giostra;
// $HOME/.local/share/giostra; otherwise "var/giostra" under the working folder. It is created on
// first use.
#include <filesystem>

namespace giostra {

/// The process's data folders (main thread).
class DataFolders {
public:
    /// The application's data folder.
    static std::filesystem::path DataPath();
    /// The read-only streaming-assets folder: DataPath()/StreamingAssets.
    static std::filesystem::path StreamingAssetsPath();
    /// The built-in resources folder: DataPath()/Resources.
    static std::filesystem::path ResourcesPath();
    /// The persistent (local) data folder, created if missing.
    static std::filesystem::path PersistentDataPath();
    /// Overrides the data folder (empty path: back to the lookup above).
    static void SetDataPath(const std::filesystem::path& path);
    /// Overrides the persistent data folder (empty path: back to the lookup above).
    static void SetPersistentDataPath(const std::filesystem::path& path);
};

}  // namespace giostra
