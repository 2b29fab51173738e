#pragma once
// Lets animation clips drive UI properties by name: anchored position, canvas group alpha,
// graphic colour and image sprite.

/// Registers the UI's animatable properties (idempotent; call once at program or test start).
void RegisterUiAnimationProperties();
