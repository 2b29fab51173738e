#pragma once
// Driver commands that reach the user interface and the input: taps, drags, keys, tilt, and the
// state of texts, images and buttons.

/// Registers tap, press, release, drag, key, tilt, text, image and interactable (idempotent).
void RegisterUiDriverCommands();
