#include "gameframe/PlayResult.h"

#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"

void StorePlayPoints(int total) {
    ObjectStorageScript::puntiPartitaAttuale = total;
}

uint32_t PlaySeed() {
    // A trial is not scored: it draws as it always has, whatever seed the last play left behind.
    if (ObjectStorageScript::isProva) return 0;
    const int64_t seed = ObjectStorageScript::playSeed;
    return seed > 0 && seed <= UINT32_MAX ? static_cast<uint32_t>(seed) : 0;
}

void StorePlayLog(std::string log) {
    ObjectStorageScript::playLog = std::move(log);
}

void LoadHub() {
    SceneManager::LoadScene(kHubBuildIndex);
}
