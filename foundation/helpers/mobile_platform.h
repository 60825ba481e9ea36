// Whether the game runs on a phone-like platform, where the screen turns and the safe area moves:
// the build's answer (the browser build counts, as its page is laid out for phones; the desktop
// build does not), unless a test or tool set another for the current engine. The override lives
// per engine. Relies on the engine's per-engine storage.
#pragma once

#include <optional>

namespace VexmorLibrary {

bool IsMobilePlatform();
// None goes back to the build's answer.
void OverrideMobilePlatform(std::optional<bool> mobile);

} // namespace VexmorLibrary
