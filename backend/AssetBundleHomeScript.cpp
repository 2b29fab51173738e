/*
 * Reads a bundle from disk, hands one texture to a raw image and releases the bundle again, all
 * within a single call; if the bundle cannot be loaded, the raw image is left as it was.
 */
#include "backend/AssetBundleHomeScript.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void AssetBundleHomeScript::LoadImage() {
    giostra::BundleResult loaded = giostra::AssetBundle::LoadFromFile(giostra::DataFolders::DataPath() /
                                                                      "AssetBundles" / assetBundleName);
    if (!loaded) {
        LogError("Impossibile caricare AssetBundle: " + assetBundleName);
        return;
    }
    giostra::TextureRef texture = loaded.bundle->LoadTexture(assetName);
    if (texture) {
        // Its own copy: the image stays when the bundle goes.
        if (rawImage) rawImage->texture = texture.Keep();
    } else {
        Log("Impossibile caricare l'immagine dall'AssetBundle: " + assetName);
    }
    // Reached whether or not the image was found, so a missing image does not leave the bundle
    // loaded.
    loaded.bundle->Unload();
}
