#pragma once
// Automation driver commands of the coin drop scene.

/// Registers "drop06 X": a finger lands on the open handle, drags it to world x = X (the ball
/// follows, within ±1.5), holds until the ball has caught up, and lets go (idempotent).
void RegisterGame06DriverCommands();
