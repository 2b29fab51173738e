/*
 * Keeps a small save record in memory and mirrors it as JSON in the persistent data folder. Load
 * replaces the record with the file's content, or creates the file when it is missing or
 * unreadable; Save writes the whole record.
 */
#include "host/SaveDataJsonManagerScript.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"

namespace {
std::string FilePath() {
    return (giostra::DataFolders::PersistentDataPath() / "saveData.json").string();
}
}  // namespace

void SaveDataJsonManagerScript::Save() {
    savePath = FilePath();
    // Written beside the file and renamed over it, so a failed write never leaves half a file.
    const std::string temporary = savePath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << giostra::ToJson(data);
        // Flushing here brings out errors of buffered writes while the old file is still
        // untouched.
        if (!out.flush()) {
            LogError("Impossibile scrivere " + savePath);
            return;
        }
    }
    std::error_code error;
    // The block above has closed the stream by now; Windows generally refuses to rename an open
    // file.
    std::filesystem::rename(temporary, savePath, error);
    if (error) LogError("Impossibile scrivere " + savePath + ": " + error.message());
}

void SaveDataJsonManagerScript::Load() {
    savePath = FilePath();
    std::error_code error;
    // The overload with an error code reports failure without throwing.
    if (!std::filesystem::exists(savePath, error)) {
        data = SaveData{};
        data.isFirstTime = false;
        Save();
        return;
    }
    std::ifstream in(savePath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = giostra::FromJson<SaveData>(text);
    if (!parsed) {
        // A damaged file is as good as none: start again from the default instead of failing.
        LogWarning("saveData.json non leggibile, ricreato: " + parsed.error->Describe());
        data = SaveData{};
        Save();
        return;
    }
    data = parsed.value;
}

void SaveDataJsonManagerScript::SaveDataJson(bool newIsFirstTime) {
    data.isFirstTime = newIsFirstTime;
    Save();
}

// Rereads the file each time, so changes to the record that were not saved are lost.
bool SaveDataJsonManagerScript::LoadDataJson() {
    Load();
    return data.isFirstTime;
}

// Changes the record in memory only; the file follows at the next save.
void SaveDataJsonManagerScript::DisplayLoadedData(SaveData loadedData) {
    data = loadedData;
}
