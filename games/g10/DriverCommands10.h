#pragma once
// Automation driver commands of the match-three scene.

/// Registers "swipe10 X Y DIRECTION": a finger lands on the piece in cell (X, Y) and swipes it
/// right, left, up or down, as a player would (idempotent).
void RegisterGame10DriverCommands();
