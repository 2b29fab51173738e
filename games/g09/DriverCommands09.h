#pragma once
// Automation driver commands of the ring scene.

/// Registers "tap09 left|right": a finger taps the middle of the left or the right half of the
/// screen, as a player does to push the ring (idempotent).
void RegisterGame09DriverCommands();
