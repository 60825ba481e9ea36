/*
 * Builds the JSON dump of an engine's final state: the scene's document comes first, then a
 * "prefs" array with one object per saved entry, appended last because ordered_json keeps
 * insertion order.
 */
#include "app/cli/state_dump.h"

#include "platform/serialization/scene_dump.h"

namespace tuft::cli {

nlohmann::ordered_json DumpState(platform::Engine& engine) {
    nlohmann::ordered_json state = platform::DumpScene(engine);
    nlohmann::ordered_json prefs = nlohmann::ordered_json::array();
    for (const platform::PrefsEntry& entry : engine.Prefs().Entries()) {
        nlohmann::ordered_json item;
        item["key"] = entry.key;
        item["type"] = platform::ToString(platform::TypeOf(entry.value));
        // Storing the held alternative itself keeps numbers as JSON numbers.
        std::visit([&](const auto& v) { item["value"] = v; }, entry.value);
        prefs.push_back(std::move(item));
    }
    state["prefs"] = std::move(prefs);
    return state;
}

} // namespace tuft::cli
