/*
 * Manages the session store's local asset bundle and resets the stored values. The store consists
 * of static members, so replacing the bundle affects the whole process, and the old one is
 * unloaded before the new one is read.
 */
#include "host/ObjectStorageScript.h"

#include "engine/assets/DataFolders.h"
#include "engine/assets/FetchedImages.h"
#include "engine/core/Log.h"

void ObjectStorageScript::LoadAssetBrivo() {
    const std::filesystem::path path =
        giostra::DataFolders::StreamingAssetsPath() / "brivo-android" / "assetbundles";
    Log("Percorso della cartella degli assets: " + path.string());
    if (assetBundle) {
        Log("Unload bundle statico");
        // Every image taken from it turns into "no image"; holders take them again by path.
        assetBundle->Unload();
        assetBundle.reset();
    }
    Log("Load bundle statico");
    giostra::BundleResult loaded = giostra::AssetBundle::LoadFromFile(path);
    if (!loaded) {
        LogError("Impossibile caricare il bundle statico: " + loaded.error);
        // The old bundle was already dropped above, so after a failure the pointer is empty and
        // users of the bundle must check it.
        return;
    }
    assetBundle = std::move(loaded.bundle);
    for (const std::string& name : assetBundle->GetAllAssetNames()) Log("Asset in Bundle: " + name);
}

void ObjectStorageScript::ResetForTests() {
    // Unloading needs the pointer, which is released further down.
    if (assetBundle) assetBundle->Unload();
    jwtToken.clear();
    refreshToken.clear();
    responseUsersAuthApi.reset();
    // Unlike the other flags, this one starts as true. A new field in the store needs its start
    // value repeated in this method.
    isFirstTimePnlHome = true;
    isProva = false;
    isBtnExtitHomePressed = false;
    idGiocata = 0;
    moltiplicatorePunti = 0;
    puntiPartitaAttuale = 0;
    playSeed = 0;
    playLog.clear();
    logo.reset();
    advetising01.reset();
    advetising02.reset();
    advetising03.reset();
    idSponsor = 0;
    percentPoints = 0;
    valueImgOrLogo = 0;
    imgBig.reset();
    question.clear();
    answers01.clear();
    answers02.clear();
    answers03.clear();
    correctAnswer = 0;
    word.clear();
    assetBundle.reset();
    giostra::FetchedImages::Clear();
    popupToOpen = 0;
}
