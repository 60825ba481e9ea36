// The content check of the menu flow: an entry of the end screen moves the flow on by itself
// while items are still locked, so it must be followed by another entry - past the last entry the
// flow has nowhere to go. Every ScreenStepManager of a built scene is checked, and an empty flow
// is reported too. The scene is only read: no script hook runs.
// Relies on ScreenStepManager.
#pragma once

#include "platform/scene/scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One line per problem: "DOCUMENT: MenuFlow/ScreenStepManager: screenSteps: entry 5 is the end
// screen's and the last one: ...".
std::vector<std::string> CheckScreenFlow(const platform::Scene& scene, std::string_view document);

} // namespace ui
