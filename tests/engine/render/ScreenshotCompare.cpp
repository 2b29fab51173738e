/*
 * Saves the rendered picture, then either stores it as the new reference or compares it with the
 * stored one. The picture is written before anything can fail, so the messages can point to it.
 * Environment variables choose the folders and switch on the rewriting of references. A failed
 * comparison also saves a difference image beside the picture.
 */
#include "tests/engine/render/ScreenshotCompare.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace giostra::render;
namespace fs = std::filesystem;

namespace {
std::string EnvOr(const char* name, const char* fallback) {
    // An empty variable counts as unset. The value is returned as a string of its own, so later
    // changes to the environment do not reach it.
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}
}  // namespace

testing::AssertionResult MatchesReference(const PixelBuffer& actual, const std::string& name,
                                          const ImageTolerance& tolerance, const std::string& variant) {
#ifdef GIOSTRA_REFERENCE_DIR
    // A test binary that keeps its references beside its own sources names that folder.
    const fs::path refDir = GIOSTRA_REFERENCE_DIR;
#else
    const fs::path refDir = fs::path(EnvOr("GIOSTRA_SOURCE_DIR", ".")) / "tests/engine/render/references";
#endif
    fs::path outDir = fs::path(EnvOr("GIOSTRA_BINARY_DIR", ".")) / "screenshots";
    fs::path ref = refDir / (name + ".png");
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be made does not end
    // the test run with an exception.
    fs::create_directories(outDir, ec);
    // With variant "es", "world_scene" is saved as "world_scene.es.png" and does not overwrite the
    // main picture.
    std::string outName = variant.empty() ? name : name + "." + variant;
    fs::path actualPath = outDir / (outName + ".png");
    WritePng(actualPath.string(), actual);

    // Only the exact value 1 asks for a rewrite. The fresh reference is not compared with
    // anything, so such a run passes once the file is written.
    if (variant.empty() && EnvOr("GIOSTRA_UPDATE_REFERENCES", "") == "1") {
        fs::create_directories(refDir, ec);
        Status s = WritePng(ref.string(), actual);
        if (!s) return testing::AssertionFailure() << "cannot write reference: " << s.Error();
        return testing::AssertionSuccess() << "reference " << ref << " written";
    }
    auto reference = ReadPng(ref.string());
    if (!reference) {
        return testing::AssertionFailure()
               << "no reference " << ref << " (" << reference.Error() << "); look at " << actualPath
               << " and run with GIOSTRA_UPDATE_REFERENCES=1 to store it";
    }
    ImageComparison cmp = CompareImages(actual, *reference, tolerance);
    // Sizes are checked first, because counts of differing pixels mean little between pictures of
    // different shape.
    if (!cmp.sameSize) {
        return testing::AssertionFailure()
               << name << ": size " << actual.width << "x" << actual.height << " but the reference is "
               << reference->width << "x" << reference->height;
    }
    if (!cmp.matches) {
        fs::path diffPath = outDir / (outName + ".diff.png");
        WritePng(diffPath.string(), cmp.difference);
        return testing::AssertionFailure()
               << name << ": " << cmp.differingPixels << " pixels (" << cmp.differingFraction * 100
               << "%) differ by more than " << tolerance.channelThreshold << " (worst "
               << cmp.maxChannelDifference << "); actual " << actualPath << ", difference " << diffPath;
    }
    return testing::AssertionSuccess();
}
