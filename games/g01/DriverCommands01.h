#pragma once
// The lane runner's automation-driver commands, for the bot plays:
//   swipe01 left|right|up   a quick flick of the finger across the middle of the screen.

/// Registers the commands (once per driver reset).
void RegisterGame01DriverCommands();
