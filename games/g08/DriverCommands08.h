#pragma once
// Automation driver commands of the word game's scene.

/// Registers "drag08 TILE SLOT": a finger lands on a tile (a master tile's letter, "O", or a
/// tile's object name, "Letter O 0"), drags it onto slot SLOT (1 … the word's length; "off" for
/// an empty place under the rows) and lifts, as a player would (idempotent).
void RegisterGame08DriverCommands();
