/*
 * Fetches an image over HTTP, writes its raw bytes to a local file, then puts a sprite of a
 * built-in texture on the UI image. The download runs as a task that waits on the request; a
 * failed request ends it early, leaving the file and the shown sprite untouched. A failed save
 * does not end it, because the sprite is not read from that file. Reloading the scene is a
 * separate action.
 */
#include "backend/LoadTexturesFromAPIHomeScript.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "host/ClientSettings.h"

// The frame loop must poll the download, which goes out with the client's CA and time-outs.
void LoadTexturesFromAPIHomeScript::Awake() {
    PrepareBackendTraffic();
}

FrameTask LoadTexturesFromAPIHomeScript::DownloadImage() {
    giostra::WebRequest request = giostra::WebRequest::GetTexture(apiURL);
    request.Send();
    co_await request;
    if (request.Result() != giostra::WebRequestResult::Success) {
        Log("Failed to download image: " + request.Error());
        co_return;
    }
    Log("Image downloaded successfully.");
    {
        std::ofstream out(localFilePath, std::ios::binary | std::ios::trunc);
        const auto bytes = request.Bytes();
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // The flush pushes buffered bytes out here, so a write error is caught before the success
        // line. A file that could not be opened also lands in the error branch.
        if (out && out.flush())
            Log("Image saved locally successfully.");
        else
            LogError("Failed to save downloaded image locally: " + std::string(std::strerror(errno)));
    }
    if (SpriteRef sprite = LoadSprite(localFilePath)) {
        if (imageToDisplayTexture) imageToDisplayTexture->sprite = sprite;
        Log("Image loaded as Sprite successfully.");
    } else {
        Log("Failed to load downloaded image as Sprite.");
    }
}

void LoadTexturesFromAPIHomeScript::RefreshScene() {
    if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->name());
}

SpriteRef LoadTexturesFromAPIHomeScript::LoadSprite(const std::string&) {
    giostra::Sprite sprite = giostra::Resources::LoadSprite("Textures/SfondoVertical-min");
    if (!sprite) {
        Log("Failed to load texture from Resources.");
        return nullptr;
    }
    return MakeUiSprite(sprite);
}
