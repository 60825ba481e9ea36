// Which kind of device the game runs on, for the few start-up decisions that differ by platform
// (the analytics facade asks a phone of the iOS family for the tracking permission first).
//
// The answer is the build's own (from the compiler's target), unless a test or a tool set another
// for the current engine; the override lives per engine, so a fresh engine starts from the build's
// answer again. Relies on the engine's per-engine storage.
#pragma once

namespace analytics {

enum class DevicePlatform { Desktop, Browser, Android, IPhone };

// What this build targets.
DevicePlatform BuildPlatform();

// The current engine's platform: the override if one was set, else BuildPlatform().
DevicePlatform RunningPlatform();
void OverrideRunningPlatform(DevicePlatform platform);
void ClearRunningPlatformOverride();

} // namespace analytics
