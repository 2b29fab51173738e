#pragma once
// The world of the content-list tests: the home scene's request component wired to the hub
// stand-ins with a scripted loopback backend (tests/backend), a local bundle holding the images
// the rows name, a canvas to build rows on, and a navigator that records the game launch step.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "host/ObjectStorageScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/ContentTextImageScript.h"
#include "hub/InventoryObjectsDisplayScript.h"
#include "tests/backend/BackendTestSupport.h"

namespace lists_test {

using giostra::test::HomeWorld;

/// A navigator stand-in that also continues a scored start as the hub's navigator does and holds
/// the game loading panel's powered-by line.
class LaunchingNavigator : public giostra::test::StandInNavigator, public HubGameLaunch, public HubLoadingPoweredBy {
public:
    std::vector<bool> launches;
    Text* poweredByLine = nullptr;
    void Pnl031HomePopup_Btn01(bool fromPopup) override { launches.push_back(fromPopup); }
    Text* LoadingPoweredByLine() const override { return poweredByLine; }
};

/// Every image a row test names.
inline const std::vector<std::string> kBundle = {
    "assets/assetbundles/giochi/01_sfondo.png",
    "assets/assetbundles/sponsor/logo.png",
    "assets/assetbundles/sponsor/elemento1.png",
    "assets/assetbundles/squadre/nord.png",
    "assets/assetbundles/contenuti/01_lista.png",
    "assets/assetbundles/contenuti/01_copertina.png",
    "assets/assetbundles/giochi/01_caricamento.png",
    "assets/assetbundles/drone/spazio_neutro.png",
    "assets/assetbundles/gioco_giostra/spazio_no_sponsor.png",
    "assets/assetbundles/tiro_arco/no_sponsor.png",
    "assets/assetbundles/tiro_bersaglio/muro/spazio_neutro.png",
    "assets/assetbundles/tiro_bersaglio/texture/texture_bersaglio_neutra.png",
    "assets/assetbundles/muro/no_sponsor.png",
    "assets/assetbundles/labirinto/no_sponsor.png",
    "assets/assetbundles/anello/no_sponsor.png",
    "assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png",
    "assets/assetbundles/anello/texture/texture_anello_emilia_romagna.jpg",
    "assets/assetbundles/candy/no_sponsor.png",
    "assets/assetbundles/snake/no_sponsor.png",
    "assets/assetbundles/affetta/no_sponsor.png",
};

class ListsWorld {
public:
    explicit ListsWorld(bool withBundle = true) : home(withBundle) {
        if (withBundle) {
            giostra::test::WriteBundle(home.world->bundleFile, kBundle);
            ObjectStorageScript::LoadAssetBrivo();
        } else {
            // A world before it in the same case may have left its bundle loaded.
            ObjectStorageScript::assetBundle.reset();
            giostra::AssetBundle::UnloadAll();
        }
        scene = SceneManager::GetActiveScene();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        templates = scene->CreateObject("Templates");
        templates->SetActive(false);
    }

    /// An inactive template object that builds rows with `build`.
    GameObject* MakeTemplate(Template build) {
        GameObject* holder = scene->CreateObject("Template", templates);
        holder->AddComponent<RowTemplateScript>()->build = std::move(build);
        return holder;
    }

    /// A list display on a new column under the canvas, its container the column itself.
    InventoryObjectsDisplayScript* Display(const std::string& name = "Content") {
        GameObject* column = scene->CreateObject(name, canvas);
        column->UseTransform<RectTransform>().Setup(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), {0, 0},
                                                    {1000, 1600});
        auto* display = column->AddComponent<InventoryObjectsDisplayScript>();
        display->container = column;
        display->readDataManager = home.rdm;
        display->sceneManager = &home.scenes;
        display->canvasManagerHome = &navigator;
        return display;
    }

    /// Builds rows with `build` under the canvas in one build scope (hooks run once all is set).
    template <typename Build>
    GameObject* Make(Build build) {
        SceneBuild scope(*scene);
        return build(*scene, canvas);
    }

    /// Writes a small built-in image, so lookups such as "Textures/bg_bianco" find one.
    void WriteBuiltInImage(const std::string& name) {
        const std::string file = home.world->dataDir + "/Resources/" + name + ".png";
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        const std::vector<std::uint8_t> png =
            giostra::EncodePng(giostra::Texture(2, 2, std::vector<std::uint8_t>(16, 200), name));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        giostra::Resources::ClearCache();
    }

    static void Frames(int count) { giostra::test::RunFrames(count); }
    /// Runs frames for `seconds` of game time.
    static void RunFor(double seconds) {
        const double end = Time::time + seconds;
        while (Time::time < end - 1e-6) Engine::Tick(1.0f / 60.0f);
    }

    HomeWorld home;
    LaunchingNavigator navigator;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    GameObject* templates = nullptr;
};

/// A list of the given items on a template.
inline InventoryObjectsSOScript List(GameObject* templ,
                                     const std::vector<std::shared_ptr<ItemScript>>& items) {
    InventoryObjectsSOScript list;
    list.content = templ;
    for (const auto& item : items) list.containerSO.emplace_back(item);
    return list;
}

/// The rows a display built (its children carrying a row component), in order.
template <typename Row>
std::vector<Row*> Rows(const InventoryObjectsDisplayScript* display) {
    std::vector<Row*> rows;
    for (const auto& child : display->gameObject()->children())
        if (!child->IsDestroyQueued())
            if (auto* row = child->GetComponent<Row>()) rows.push_back(row);
    return rows;
}

}  // namespace lists_test
