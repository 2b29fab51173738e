// giostra-assets: generates the module's data folder (bundle, sprites, sounds, clips, fonts)
// from the sources in assets/. The build runs it; it can also be run by hand:
//   giostra-assets --source assets --out build/data [--jobs N] [--contact-sheet docs/images/sprites.png]
//                  [--more games/g07/assets]...   (a game's own catalogue lines, read after assets/)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/assetgen/Pipeline.h"

int main(int argc, char** argv) {
    assetgen::PipelineOptions o;
    o.threads = 4;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "giostra-assets: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--source")
            o.source = next();
        else if (a == "--out")
            o.out = next();
        else if (a == "--jobs")
            o.threads = std::atoi(next().c_str());
        else if (a == "--contact-sheet")
            o.contactSheet = next();
        else if (a == "--more")
            o.moreCatalogues.push_back(next());
        else {
            std::fprintf(stderr,
                         "usage: giostra-assets --source DIR --out DIR [--jobs N] [--contact-sheet FILE] [--more DIR]...\n");
            return 2;
        }
    }
    if (o.source.empty() || o.out.empty()) {
        std::fprintf(stderr,
                     "usage: giostra-assets --source DIR --out DIR [--jobs N] [--contact-sheet FILE] [--more DIR]...\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    auto r = assetgen::RunPipeline(o);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!r.error.empty()) {
        std::fprintf(stderr, "giostra-assets: %s\n", r.error.c_str());
        return 1;
    }
    std::printf(
        "giostra-assets: %d sprites, %d sounds, %d clips, %d bundle images, %d fonts (%d files written) in "
        "%.1f s\n",
        r.sprites, r.sounds, r.clips, r.bundleImages, r.fonts, r.written, secs);
    return 0;
}
