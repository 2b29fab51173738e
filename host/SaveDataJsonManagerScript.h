#pragma once
// A one-flag local file, "saveData.json" in the local data folder. Nothing in the module calls it;
// its operations are there for scene events.
#include <string>

#include "engine/core/Component.h"
#include "engine/json/JsonRecord.h"

/// The content of "saveData.json".
struct SaveData {
    bool isFirstTime = false;
};
GIOSTRA_JSON_RECORD(SaveData, isFirstTime)

class SaveDataJsonManagerScript : public Component {
public:
    /// "saveData.json" until the first save or load, then the file's full path.
    std::string savePath = "saveData.json";
    SaveData data;

    /// Writes `data` to the file (whole file replaced).
    void Save();
    /// Reads the file into `data`; a missing or unreadable file is (re)created with isFirstTime = false.
    void Load();
    /// Sets the flag and saves.
    void SaveDataJson(bool newIsFirstTime);
    /// Loads and returns the flag.
    bool LoadDataJson();
    /// Replaces `data`.
    void DisplayLoadedData(SaveData loadedData);
};
