/*
 * Start copies the walls' world coordinates once, so `setPositionWalls11` must be set by then and
 * walls moved later are not followed. Each Update compares the object's position with those
 * copies, x and y independently.
 */
#include "games/g11/SnakeTeleport11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g11/SetPositionWalls11Script.h"

void SnakeTeleport11Script::Start() {
    GIOSTRA_ASSERT(setPositionWalls11, "the teleport knows the walls");
    xPositionWallLeft = setPositionWalls11->leftWall->transform().position().x;
    xPositionWallRight = setPositionWalls11->rightWall->transform().position().x;
    yPositionWallTop = setPositionWalls11->topWall->transform().position().y;
    yPositionWallBottom = setPositionWalls11->bottomWall->transform().position().y;
}

void SnakeTeleport11Script::Update() {
    Vector3 p = transform().position();
    // Both tests are strict, so landing exactly on the opposite wall does not bounce back.
    if (p.x > xPositionWallRight) p.x = xPositionWallLeft;
    else if (p.x < xPositionWallLeft) p.x = xPositionWallRight;
    if (p.y > yPositionWallTop) p.y = yPositionWallBottom;
    else if (p.y < yPositionWallBottom) p.y = yPositionWallTop;
    if (p != transform().position()) transform().SetPosition(p);
}
