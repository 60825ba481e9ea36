/*
 * Gathers an engine's state into one JSON document and writes it out as text. The scene dump is
 * the root object and the prefs are added to it as an array under their own key.
 */
#include "app/cli/state_dump.h"

#include "platform/serialization/scene_dump.h"

#include <fstream>

namespace tuft::cli {

nlohmann::ordered_json DumpState(platform::Engine& engine) {
    nlohmann::ordered_json state = platform::DumpScene(engine);
    nlohmann::ordered_json prefs = nlohmann::ordered_json::array();
    for (const platform::PrefsEntry& entry : engine.Prefs().Entries()) {
        nlohmann::ordered_json item;
        item["key"] = entry.key;
        item["type"] = platform::ToString(platform::TypeOf(entry.value));
        // The type held picks the JSON form: an int 5 becomes 5, a string "5" stays quoted.
        std::visit([&](const auto& v) { item["value"] = v; }, entry.value);
        prefs.push_back(std::move(item));
    }
    state["prefs"] = std::move(prefs);
    return state;
}

std::string WriteStateDump(platform::Engine& engine, const std::string& path,
                           std::string_view command) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << DumpState(engine).dump(2) << '\n';
    file.close();
    // Tested after close, which flushes, so one check covers a failed open, write or last flush.
    if (!file) {
        return std::string(command) + ": cannot write the dump to " + path;
    }
    return {};
}

} // namespace tuft::cli
