#pragma once
// The automation driver's commands a snake bot needs.

/// Registers "field11": the head's cell and heading, the fruits to eat, the cells of the fruit,
/// the bombs and the gift box, as one line ("head X Y HEADING left N fruit X Y bomb X Y …").
void RegisterGame11DriverCommands();
