#pragma once
// Automation driver commands of the home hub.

/// Registers "idlehome SECONDS": runs frames, pressing each start-up notice once when it is on top
/// (as a user does), until the idle home (the butterfly shown, the buttons unblocked); "ok", or an
/// error naming the panel on top when SECONDS pass first (idempotent).
void RegisterHubDriverCommands();
