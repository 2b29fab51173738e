#pragma once
// Automation driver commands of the bubble game.

/// Registers "tap07 positive|waste|animal|sponsor|any": a finger taps, through the main camera,
/// the screen point of the highest bubble of that kind in view that can still be burst, as a player
/// would (down one frame, up the next). Answers "ok POINTS" with the bubble's points, or "none"
/// when no such bubble is in view (idempotent).
void RegisterGame07DriverCommands();
