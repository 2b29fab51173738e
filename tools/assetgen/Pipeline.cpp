/*
 * Turns JSON catalogues, an image manifest and font files into a data folder with an index.
 * RunPipeline checks the sources, sets the fonts, then queues a closure for each sprite frame,
 * sound, clip and bundle image, which RunJobs spreads over threads. Outputs reach the folder
 * through one shared Writer that skips unchanged bytes and remembers names. After the threads
 * join, the calling thread packs the zips, copies the fonts, deletes leftovers named by the
 * previous index and writes the new one. Errors travel as text, empty meaning success.
 */
#include "tools/assetgen/Pipeline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/assetgen/BundleImages.h"
#include "tools/assetgen/Clips.h"
#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Sprites.h"
#include "tools/assetgen/Text.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string ReadJson(const fs::path& p, json& out) {
    std::string text;
    if (!ReadAll(p, text)) return "cannot read " + p.string();
    // The arguments turn exceptions off and allow comments in the sources; a syntax error then
    // shows up as the discarded value tested below.
    out = json::parse(text, nullptr, false, true);
    if (out.is_discarded()) return p.string() + " is not valid JSON";
    return "";
}

// A catalogue name is a relative path of plain characters: it becomes a file under Resources/.
bool ValidName(const std::string& n) {
    // Used twice by RunPipeline: before a catalogue name becomes a file, and before a name from
    // the old index is deleted. Backslashes, colons and spaces fail the character test below.
    if (n.empty() || n.front() == '/' || n.back() == '/' || n.find("..") != std::string::npos) return false;
    return std::all_of(n.begin(), n.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '/' || c == '.';
    });
}

// Writes bytes unless the file already holds exactly them; the write goes through a temporary
// file and a rename, so a reader never sees half a file.
class Writer {
public:
    explicit Writer(fs::path root) : root_(std::move(root)) {}
    std::string Write(const std::string& rel, const Bytes& bytes) {
        fs::path p = root_ / rel;
        // Recorded before the comparison, so an unchanged file still counts as made by this run
        // and is not deleted as a leftover.
        Record(rel);
        std::string old;
        if (ReadAll(p, old) && old.size() == bytes.size() &&
            std::memcmp(old.data(), bytes.data(), bytes.size()) == 0)
            return "";
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        fs::path tmp = p;
        tmp += ".tmp";
        {
            // The block closes the stream before the rename, since some platforms refuse to rename
            // an open file.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) return "cannot write " + tmp.string();
        }
        fs::rename(tmp, p, ec);
        if (ec) return "cannot write " + p.string() + ": " + ec.message();
        ++written_;
        return "";
    }
    // For encoders that write a file themselves: they write to Temp(rel), then Adopt(rel) keeps it.
    fs::path Temp(const std::string& rel) {
        // Write uses the same .tmp name, so one rel must not be handled by two jobs at a time.
        fs::path p = root_ / rel;
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        p += ".tmp";
        return p;
    }
    std::string Adopt(const std::string& rel) {
        fs::path tmp = Temp(rel);
        std::string bytes;
        if (!ReadAll(tmp, bytes)) return "cannot read " + tmp.string();
        std::error_code ec;
        // The bytes are in memory now, so the encoder's file can go. Write then compares them with
        // the existing output, and an identical clip or zip keeps its old file.
        fs::remove(tmp, ec);
        return Write(rel, Bytes(bytes.begin(), bytes.end()));
    }
    void Record(const std::string& rel) {
        std::lock_guard lock(mutex_);
        files_.insert(rel);
    }
    std::set<std::string> Files() {
        std::lock_guard lock(mutex_);
        return files_;
    }
    int Written() const { return written_; }

private:
    fs::path root_;
    std::mutex mutex_;
    std::set<std::string> files_;
    std::atomic<int> written_{0};
};

// Runs jobs on n threads; each job returns an error text, empty for success.
std::vector<std::string> RunJobs(const std::vector<std::function<std::string()>>& jobs, int n) {
    // One slot per job, sized up front: each index is claimed by a single worker, so the slots
    // need no lock and the result keeps job order whatever the scheduling.
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            // An exception that left a thread function would end the program, so it becomes the
            // job's error text and the other jobs go on.
            try {
                errors[i] = jobs[i]();
            } catch (const std::exception& ex) {
                errors[i] = ex.what();
            }
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: n = 4 gives three new threads plus this
    // one, and n = 0 still runs everything on the caller.
    for (int i = 1; i < std::max(1, n); ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    return errors;
}

struct SheetCell {
    std::string name;
    int w = 0, h = 0;
    Bytes rgba;
};

// Area-average sample of an RGBA image at a smaller scale (premultiplied, so edges stay clean).
Canvas Shrink(const SheetCell& s, int box) {
    // Capped at 1, so small images are not enlarged. A 300 x 150 image with box 150 gets k = 0.5
    // and becomes 150 x 75.
    float k = std::min(1.0f, static_cast<float>(box) / std::max(s.w, s.h));
    int w = std::max(1, static_cast<int>(s.w * k)), h = std::max(1, static_cast<int>(s.h * k));
    Canvas c(w, h);
    Canvas full(s.w, s.h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The source span behind this pixel: with k = 0.5, x = 10 reads columns 20 and 21. It
            // is at least one column wide, and the loops below clip it to the image.
            int x0 = static_cast<int>(x / k), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
            int y0 = static_cast<int>(y / k), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = y0; sy < std::min(y1, s.h); ++sy)
                for (int sx = x0; sx < std::min(x1, s.w); ++sx, ++n) {
                    const std::uint8_t* p = &s.rgba[(static_cast<size_t>(sy) * s.w + sx) * 4];
                    float a = p[3] / 255.0f;
                    acc[0] += p[0] / 255.0f * a, acc[1] += p[1] / 255.0f * a, acc[2] += p[2] / 255.0f * a,
                        acc[3] += a;
                }
            // A fully transparent block stays unpainted, which also avoids dividing by an alpha
            // sum of 0.
            if (n == 0 || acc[3] <= 0) continue;
            // Dividing by the alpha sum undoes the premultiplication. One opaque red and one clear
            // pixel give full red at alpha 0.5, not a darkened red.
            Color col{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / n};
            c.Fill(RoundRect(x + 0.5f, y + 0.5f, 0.5f, 0.5f, 0), col);
        }
    return c;
}

std::string WriteSheet(const fs::path& file, const std::vector<SheetCell>& cells, const Palette& pal) {
    const int cell = 190, box = 150, cols = 10;
    // Rounds up: 23 cells give (23 + 9) / 10 = 3 rows, so the sheet is 1900 x 660 including the
    // title band of 90.
    int rows = static_cast<int>((cells.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * cell + 90);
    sheet.Fill(RoundRect(sheet.Width() / 2.0f, sheet.Height() / 2.0f, sheet.Width() / 2.0f + 1,
                         sheet.Height() / 2.0f + 1, 0),
               Vertical(0, pal.Get("cream"), static_cast<float>(sheet.Height()),
                        Lighten(pal.Get("greyLight"), 0.4f)));
    TextStyle title;
    title.face = Face::display;
    title.size = 52;
    title.color = pal.Get("orange");
    DrawText(sheet, "Giostra: sprite generati", sheet.Width() / 2.0f, 48, sheet.Width() * 0.8f, 70, title);
    for (size_t i = 0; i < cells.size(); ++i) {
        int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell + 90;
        sheet.Fill(RoundRect(cx + cell / 2.0f, cy + cell / 2.0f, cell / 2.0f - 6, cell / 2.0f - 6, 16),
                   WithAlpha(pal.Get("white"), 0.7f));
        Canvas small = Shrink(cells[i], box);
        sheet.Draw(small, cx + (cell - small.Width()) / 2, cy + 10 + (box - small.Height()) / 2);
        TextStyle st;
        st.face = Face::regular;
        st.size = 13;
        st.color = pal.Get("inkSoft");
        st.maxLines = 1;
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
        // kept.
        std::string label = cells[i].name.substr(cells[i].name.find_last_of('/') + 1);
        DrawText(sheet, label, cx + cell / 2.0f, cy + cell - 18.0f, cell - 16.0f, 18, st);
    }
    Bytes png = EncodePng(sheet.ToRGBA8(), sheet.Width(), sheet.Height());
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out ? "" : "cannot write " + file.string();
}

// Returns the first problem found. It runs after the extra catalogues are merged, so a name
// repeated between the shared list and a game's list is caught too. Names are compared within one
// kind only; a sprite and a sound may share one because their file extensions differ.
std::string Validate(const json& list, const char* kind, const std::vector<std::string>& recipes) {
    if (!list.is_array()) return std::string(kind) + ": the catalogue must be a JSON array";
    std::set<std::string> names;
    for (auto& e : list) {
        std::string name = e.value("name", std::string());
        if (!ValidName(name)) return std::string(kind) + ": bad name \"" + name + "\"";
        if (!names.insert(name).second) return std::string(kind) + ": \"" + name + "\" is listed twice";
        std::string r = e.value("recipe", std::string());
        if (std::find(recipes.begin(), recipes.end(), r) == recipes.end())
            return std::string(kind) + " \"" + name + "\": unknown recipe \"" + r + "\"";
    }
    return "";
}

}  // namespace

PipelineReport RunPipeline(const PipelineOptions& o) {
    PipelineReport rep;
    json palJson, sprites, sounds, clips, fonts, styles;
    for (auto [file, dst] : {std::pair{"palette.json", &palJson},
                             {"sprites.json", &sprites},
                             {"sounds.json", &sounds},
                             {"clips.json", &clips},
                             {"fonts.json", &fonts},
                             {"bundle-styles.json", &styles}}) {
        if (!(rep.error = ReadJson(o.source / file, *dst)).empty()) return rep;
    }
    for (const fs::path& folder : o.moreCatalogues) {
        for (auto [file, dst] : {std::pair{"sprites.json", &sprites}, {"sounds.json", &sounds}, {"clips.json", &clips}}) {
            if (!fs::exists(folder / file)) continue;
            json more;
            if (!(rep.error = ReadJson(folder / file, more)).empty()) return rep;
            if (!more.is_array()) {
                rep.error = (folder / file).string() + ": the catalogue must be a JSON array";
                return rep;
            }
            // Appended after the shared entries; this position decides the order in the index and
            // on the contact sheet.
            for (auto& line : more) dst->push_back(std::move(line));
        }
    }
    std::string manifestText;
    if (!ReadAll(o.source / "bundle-manifest.txt", manifestText)) {
        rep.error = "cannot read " + (o.source / "bundle-manifest.txt").string();
        return rep;
    }
    auto manifest = ParseManifest(manifestText, rep.error);
    if (!rep.error.empty()) return rep;
    if (!(rep.error = Validate(sprites, "sprite", SpriteRecipes())).empty()) return rep;
    if (!(rep.error = Validate(sounds, "sound", SoundRecipes())).empty()) return rep;
    if (!(rep.error = Validate(clips, "clip", ClipRecipes())).empty()) return rep;
    Palette pal = Palette::FromJson(palJson);

    // Fonts first: every label is set with the shipped faces, read from where the package put them.
    std::map<std::string, std::string> roleFile;
    if (!fonts.is_array()) {
        rep.error = "fonts.json must be a JSON array";
        return rep;
    }
    for (auto& f : fonts) {
        std::string name = f.value("name", std::string()), file = f.value("file", std::string());
        if (!ValidName(name) || file.empty() || !fs::exists(file)) {
            rep.error = "font \"" + name + "\": missing file " + file + " (is its Debian package installed?)";
            return rep;
        }
        // A role falls back to the font's own name, and if two entries claim the same role the
        // later one wins.
        roleFile[f.value("role", name)] = file;
    }
    if (!roleFile.count("regular") || !roleFile.count("bold") || !roleFile.count("display")) {
        rep.error = "fonts.json needs the roles regular, bold and display";
        return rep;
    }
    // Must come before RunJobs, because drawing jobs on several threads use these faces.
    SetFontFiles(roleFile["regular"], roleFile["bold"], roleFile["display"]);

    Writer out(o.out);
    // The closures refer to locals of this function such as out, pal and styles, which works
    // because RunJobs joins its threads before it returns. Loop locals are captured by value,
    // since an iteration ends before its job runs.
    std::vector<std::function<std::string()>> jobs;
    std::vector<SheetCell> sheet;
    std::mutex sheetMutex;
    bool wantSheet = !o.contactSheet.empty();
    json index = {{"sprites", json::array()},
                  {"sounds", json::array()},
                  {"clips", json::array()},
                  {"fonts", json::array()}};

    for (size_t si = 0; si < sprites.size(); ++si) {
        const json& e = sprites[si];
        int frames = std::max(1, e.value("frames", 1));
        std::string name = e["name"].get<std::string>();
        for (int f = 0; f < frames; ++f) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%02d", f);
            // A single frame keeps the plain name; with frames = 3 the outputs are name_00,
            // name_01 and name_02.
            std::string full = frames > 1 ? name + suffix : name;
            // Filled on the calling thread and not inside the job, so the index follows catalogue
            // order and needs no lock.
            index["sprites"].push_back(full);
            jobs.push_back([&, e, full, f, frames, si] {
                // The phase stays below 1: four frames get 0, 0.25, 0.5 and 0.75.
                auto r = DrawSprite(e, pal, frames > 1 ? static_cast<float>(f) / frames : 0.0f);
                if (!r.canvas) return "sprite " + full + ": " + r.error;
                Bytes rgba = r.canvas->ToRGBA8();
                if (wantSheet && f == 0 && e.value("sheet", true)) {
                    std::lock_guard lock(sheetMutex);
                    // Jobs finish in varying order, so the name gets a six digit prefix to sort by
                    // later. Adding 100000 keeps the width fixed: entries 9 and 10 become 100009
                    // and 100010, which sort correctly as text.
                    sheet.push_back(
                        {std::to_string(100000 + si) + full, r.canvas->Width(), r.canvas->Height(), rgba});
                }
                return out.Write("Resources/" + full + ".png",
                                 EncodePng(rgba, r.canvas->Width(), r.canvas->Height()));
            });
        }
    }
    for (auto& e : sounds) {
        std::string name = e["name"].get<std::string>();
        index["sounds"].push_back(name);
        jobs.push_back([&, e, name] {
            std::string err;
            Wave w = SynthSound(e, err);
            if (!err.empty()) return "sound " + name + ": " + err;
            return out.Write("Resources/" + name + ".wav", EncodeWav(w));
        });
    }
    for (auto& e : clips) {
        std::string name = e["name"].get<std::string>();
        index["clips"].push_back(name);
        jobs.push_back([&, e, name] {
            std::string rel = "Resources/" + name + ".mp4";
            // The encoder writes its own file, so it gets the temporary path; Adopt runs only if
            // it reported no error.
            std::string err = MakeClip(e, pal, out.Temp(rel).string());
            if (!err.empty()) return "clip " + name + ": " + err;
            return out.Adopt(rel);
        });
    }
    // Sized before the jobs start, so each one fills its own element without a lock and no
    // reallocation moves the others.
    std::vector<Bytes> bundleBytes(manifest.size());
    for (size_t i = 0; i < manifest.size(); ++i) {
        jobs.push_back([&, i] {
            bundleBytes[i] = DrawBundleImage(manifest[i], styles, pal);
            return std::string();
        });
    }
    Bytes sample;
    jobs.push_back([&] {
        json e = {{"recipe", "panel"},
                  {"w", 512},
                  {"h", 320},
                  {"header", "orange"},
                  {"label", "Immagine dal bundle"}};
        auto r = DrawSprite(e, pal);
        sample = EncodePng(r.canvas->ToRGBA8(), r.canvas->Width(), r.canvas->Height());
        return std::string();
    });

    auto errors = RunJobs(jobs, o.threads);
    // Reports the earliest error in job order, not the first in time. Returning here leaves the
    // old index.json in place.
    for (auto& err : errors)
        if (!err.empty()) {
            rep.error = err;
            return rep;
        }

    // The bundles: entries sorted by path so their order does not follow the manifest's edits.
    std::vector<ZipEntry> entries;
    for (size_t i = 0; i < manifest.size(); ++i) entries.push_back({manifest[i], bundleBytes[i]});
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const std::pair<std::string, std::vector<ZipEntry>> bundles[] = {
        {"StreamingAssets/brivo-android/assetbundles", entries},
        {"AssetBundles/myassetbundle", {{"assets/assetbundles/home/nomeimmagine.png", sample}}},
    };
    for (auto& [rel, list] : bundles) {
        if (!(rep.error = WriteZip(out.Temp(rel).string(), list)).empty()) return rep;
        if (!(rep.error = out.Adopt(rel)).empty()) return rep;
    }

    for (auto& f : fonts) {
        std::string name = f["name"].get<std::string>(), file = f["file"].get<std::string>();
        std::string ext = fs::path(file).extension().string(), bytes;
        if (!ReadAll(file, bytes)) {
            rep.error = "cannot read " + file;
            return rep;
        }
        if (!(rep.error = out.Write("Resources/" + name + ext, Bytes(bytes.begin(), bytes.end()))).empty())
            return rep;
        // The licence text is optional: with no path, or a file that cannot be read, the run goes
        // on without it.
        std::string license = f.value("license", std::string()), text;
        if (!license.empty() && ReadAll(license, text))
            if (!(rep.error =
                      out.Write("Resources/" + name + ".license.txt", Bytes(text.begin(), text.end())))
                     .empty())
                return rep;
        index["fonts"].push_back(name);
    }

    // Files of an earlier run that this catalogue no longer makes are removed.
    json old;
    std::string oldText;
    // Taken before index.json is written, so the index does not list itself.
    auto files = out.Files();
    // The old index has to be read before the new one replaces it below. If it is missing or not
    // valid JSON, nothing is cleaned up.
    if (ReadAll(o.out / "index.json", oldText) &&
        !(old = json::parse(oldText, nullptr, false)).is_discarded() && old.contains("files"))
        for (auto& f : old["files"]) {
            std::string rel = f.get<std::string>();
            // The name check keeps an absolute path or ".." in the old index from deleting
            // something outside the output folder.
            if (!files.count(rel) && ValidName(rel)) {
                std::error_code ec;
                fs::remove(o.out / rel, ec);
            }
        }
    index["bundle"] = "StreamingAssets/brivo-android/assetbundles";
    index["bundleAssets"] = manifest;
    index["files"] = files;
    std::string indexText = index.dump(1) + "\n";
    if (!(rep.error = out.Write("index.json", Bytes(indexText.begin(), indexText.end()))).empty()) return rep;

    if (wantSheet) {
        // Restores catalogue order; the next line cuts the six prefix digits off again before the
        // names become labels.
        std::sort(sheet.begin(), sheet.end(), [](auto& a, auto& b) { return a.name < b.name; });
        for (auto& c : sheet) c.name = c.name.substr(6);
        // Leaves out large images: 600 x 600 stays, 1280 x 720 goes.
        std::erase_if(sheet, [](const SheetCell& c) { return c.w * c.h > 600 * 600; });
        if (!(rep.error = WriteSheet(o.contactSheet, sheet, pal)).empty()) return rep;
    }
    // Counts frames, not entries: a sprite with four frames adds four, while sounds and clips
    // count catalogue entries.
    rep.sprites = static_cast<int>(index["sprites"].size());
    rep.sounds = static_cast<int>(sounds.size());
    rep.clips = static_cast<int>(clips.size());
    rep.bundleImages = static_cast<int>(manifest.size());
    rep.fonts = static_cast<int>(fonts.size());
    // Includes zips, fonts and index.json when their bytes changed, but not the contact sheet,
    // which bypasses Writer.
    rep.written = out.Written();
    return rep;
}

}  // namespace assetgen
