/*
 * Places the four walls on the last whole cells of the camera's view and reads them back as cell
 * counts for the field.
 */
#include "games/g11/SetPositionWalls11Script.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"

void SetPositionWalls11Script::Awake() {
    GIOSTRA_ASSERT(mainCamera && leftWall && rightWall && topWall && bottomWall, "the walls and camera are set");
    const Walls11 walls = WallsForView(mainCamera->fieldOfView, mainCamera->aspect());
    leftWall->transform().SetPosition({-walls.X(), 0, 0});
    rightWall->transform().SetPosition({walls.X(), 0, 0});
    topWall->transform().SetPosition({0, walls.Y(), 0});
    bottomWall->transform().SetPosition({0, -walls.Y(), 0});
}

// Two walls are enough, since Awake puts the left and bottom ones at the negated values.
Walls11 SetPositionWalls11Script::Walls() const {
    return {WorldToCell(rightWall->transform().position()).x, WorldToCell(topWall->transform().position()).y};
}
