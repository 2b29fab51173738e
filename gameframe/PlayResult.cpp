#include "gameframe/PlayResult.h"

#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"

void StorePlayPoints(int total) {
    ObjectStorageScript::puntiPartitaAttuale = total;
}

void LoadHub() {
    SceneManager::LoadScene(kHubBuildIndex);
}
