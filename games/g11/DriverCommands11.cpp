#include "games/g11/Game11.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "games/g11/GameManager11Script.h"

namespace {
const char* HeadingName(PlayerDirection d) {
    switch (d) {
        case PlayerDirection::Left: return "left";
        case PlayerDirection::Up: return "up";
        case PlayerDirection::Right: return "right";
        case PlayerDirection::Down: return "down";
        default: return "none";
    }
}
}  // namespace

// "field11": the head's cell and heading, the fruits still to eat, and the cells of the fruit,
// the bombs that can be touched and the gift box, as one line
// ("head X Y HEADING left N fruit X Y bomb X Y bonus X Y").
void Game11::RegisterDriverCommands() {
    AutomationDriver::RegisterCommand({"field11", "field11", 0, [](const std::string&, const std::vector<std::string>&) {
        Scene* scene = SceneManager::GetActiveScene();
        GameManager11Script* gm = scene ? scene->FindObjectOfType<GameManager11Script>() : nullptr;
        if (!gm || gm->Field().nodes.empty()) return std::string("error: no snake field in the scene");
        const SnakeField11& f = gm->Field();
        std::string out = "head " + std::to_string(f.nodes[0].x) + " " + std::to_string(f.nodes[0].y) + " " +
                          HeadingName(f.direction) + " left " + std::to_string(f.ItemsLeft());
        for (const PickUp11* p : f.PickUps()) {
            if (!p->active) continue;
            const char* kind = p->kind == PickUpKind::Coin ? " fruit " : p->kind == PickUpKind::Obstacle ? " bomb " : " bonus ";
            out += kind + std::to_string(p->cell.x) + " " + std::to_string(p->cell.y);
        }
        return out;
    }});
}

bool Game11::BeginPlay() {
    return AutomationDriver::Execute("tap Canvas/pnlTutorial11/BtnAvanti_ChiudiPnlTutorial") == "ok";
}
