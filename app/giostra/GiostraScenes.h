#pragma once
// The module's scene list: 0 the start scene (the host's entry point), 1 the home hub, then the
// game scenes by name.

/// Sets the module's build list.
void UseGiostraBuildList();
/// Sets the demo build list (a countdown and a button), used by `giostra --demo`.
void UseDemoBuildList();
