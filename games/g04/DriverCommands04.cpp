/*
 * Lets an automation script read the maze's state as one line of text. The command looks up the
 * manager in the active scene at each call, so it can be registered before a maze exists.
 */
#include "games/g04/DriverCommands04.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/Game04.h"

void RegisterGame04DriverCommands() {
    AutomationDriver::RegisterCommand(
        {"maze04", "maze04", 0, [](const std::string&, const std::vector<std::string>&) {
             Scene* scene = SceneManager::GetActiveScene();
             auto* manager = scene ? scene->FindObjectOfType<GameManager04Script>(true) : nullptr;
             if (!manager) return std::string("error: no maze in the scene");
             auto cell = [](CellPos04 p) { return std::to_string(p.row) + " " + std::to_string(p.col); };
             std::string answer = "maze " + std::to_string(manager->MazeIndex()) + " ball ";
             const Ball04Script* ball = manager->CurrentBall();
             // A ball queued for destruction still exists for a while, but counts as none. Its
             // position is taken into the board's own space, so the tilt does not shift the cell.
             if (ball && !ball->gameObject()->IsDestroyQueued())
                 answer += cell(Maze04::CellAt(manager->Board()->InverseTransformPoint(ball->transform().position())));
             else
                 answer += "none";
             return answer + " goal " + cell(manager->Maze().GoalCell());
         }});
}

void Game04::RegisterDriverCommands() { RegisterGame04DriverCommands(); }
