#pragma once
// Automation driver commands of the fruit-picking scene.

/// Registers "tap12 fruit|stone|PATH": a finger taps, through the main camera, the first fruit or
/// stone standing on the terrain (one that takes taps), or the world object at PATH (idempotent).
void RegisterGame12DriverCommands();
