#pragma once
// Automation driver commands of the tilting maze.

/// Registers "maze04": answers "maze M ball R C goal R C" with the drawn maze, the cell under
/// the ball in play (or "ball none") and the goal's cell, so that a script can plan its way and
/// steer with `tilt X Y Z` (idempotent).
void RegisterGame04DriverCommands();
