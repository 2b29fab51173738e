#pragma once
// Automation driver commands of the archery scene.

/// Registers "shoot02 DX DY": a finger lands on the range, moves by DX, DY screen pixels over
/// a quarter of a second (left draws, up raises), holds still for a moment and lifts, as a
/// player would; and "aim02 DX DY", the same without lifting the finger (idempotent).
void RegisterGame02DriverCommands();
