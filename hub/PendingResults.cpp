/*
 * Keeps the unsent results in one JSON file and holds nothing in memory between calls. Keep and
 * Drop each load the whole list, change it and save it again, so two such calls must not overlap.
 * Settle turns the HTTP status of a submission into a Drop or into no action at all.
 */
#include "hub/PendingResults.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

GIOSTRA_JSON_RECORD(PendingResult, id, points, playLog)

namespace {
struct PendingResultsFile {
    std::vector<PendingResult> results;
};
GIOSTRA_JSON_RECORD(PendingResultsFile, results)
}  // namespace

namespace pending_results {
namespace {
std::filesystem::path FilePath() { return giostra::DataFolders::PersistentDataPath() / "risultati-da-inviare.json"; }

void Save(const std::vector<PendingResult>& results) {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    // An empty list is stored as no file, which Load reads back as an empty list.
    if (results.empty()) {
        std::filesystem::remove(path, ec);
        return;
    }
    // Written aside and renamed over the old file, so a crash mid-write never leaves half a list.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << giostra::ToJson(PendingResultsFile{results});
        if (!out) {
            LogError("Impossibile salvare i risultati da inviare");
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) LogError("Impossibile salvare i risultati da inviare: " + ec.message());
}
}  // namespace

std::vector<PendingResult> Load() {
    std::ifstream in(FilePath(), std::ios::binary);
    // A missing file is the normal state with nothing to send, so it is not logged, unlike a file
    // that cannot be parsed.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = giostra::FromJson<PendingResultsFile>(text.str());
    if (!parsed) {
        LogError("File dei risultati da inviare illeggibile: ignorato");
        return {};
    }
    std::vector<PendingResult> results;
    // Id 0 stands for no play: such entries are dropped here, and Keep does not accept them.
    for (const PendingResult& r : parsed.value.results)
        if (r.id != 0) results.push_back(r);
    return results;
}

void Keep(PendingResult result) {
    if (result.id == 0) return;
    std::vector<PendingResult> results = Load();
    // The older entry is removed and the new one goes to the end: keeping play 7 in a list of 4,
    // 7, 9 gives 4, 9, 7.
    std::erase_if(results, [&](const PendingResult& r) { return r.id == result.id; });
    results.push_back(result);
    Save(results);
}

void Drop(int id) {
    std::vector<PendingResult> results = Load();
    const size_t before = results.size();
    std::erase_if(results, [&](const PendingResult& r) { return r.id == id; });
    // An id that is not in the list leaves the file untouched.
    if (results.size() != before) Save(results);
}

// A 404 or 422 is final, for example, while 500 or 0 (no answer) is not.
bool IsDefinitiveRefusal(int status) {
    if (status < 400 || status > 499) return false;
    return status != 401 && status != 403 && status != 408 && status != 429;
}

// A status that matches neither branch, such as 0, 302, 429 or 503, changes nothing, so the entry
// is still there for the next Load.
void Settle(int id, int status) {
    if (status >= 200 && status <= 299) {
        Drop(id);
    } else if (IsDefinitiveRefusal(status)) {
        LogError("Risultato della giocata " + std::to_string(id) + " rifiutato dal server (HTTP " +
                 std::to_string(status) + "): non sarà reinviato");
        Drop(id);
    }
}

}  // namespace pending_results
