#pragma once
// The whole asset pipeline: reads the sources in assets/ and writes the data folder the programs
// load at run time. Layout of the output folder:
//   StreamingAssets/brivo-android/assetbundles   the local bundle: a zip of every manifest path
//   AssetBundles/myassetbundle                   a one-image bundle for the home's bundle sample
//   Resources/<name>.png|.wav|.mp4|.ttf|.otf     the catalogue's sprites, sounds, clips and fonts
//   index.json                                   what was generated, by kind and name
// Jobs run on a few threads; each output is made by one job alone, so the bytes never depend on
// the scheduling. A file whose bytes did not change is not rewritten.
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// Where to read, where to write, and how.
struct PipelineOptions {
    std::filesystem::path source;        ///< the assets/ folder of the source tree
    std::filesystem::path out;           ///< the data folder to fill
    int threads = 4;                     ///< worker threads (each encoder itself is single-threaded)
    std::filesystem::path contactSheet;  ///< if set, a PNG grid of the UI sprites is written here
    /// More catalogue folders (a game's own `games/gNN/assets`): their sprites.json, sounds.json
    /// and clips.json, each optional, are read after the shared ones; a name may be listed once.
    std::vector<std::filesystem::path> moreCatalogues;
};

/// What a run made; error is empty on success.
struct PipelineReport {
    int sprites = 0, sounds = 0, clips = 0, bundleImages = 0, fonts = 0, written = 0;
    std::string error;
};

/// Runs the pipeline. Bad sources are reported before anything is written.
PipelineReport RunPipeline(const PipelineOptions& options);

}  // namespace assetgen
