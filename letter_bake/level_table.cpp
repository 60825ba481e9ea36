// Scenes store every node and script as nested objects; the StepManager is found by walking all
// of them, so the patch does not depend on where the level node sits.
#include "letter_bake/level_table.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tuft::tools {
namespace {

// The double braces make an object with one key; single braces would make an array of two strings.
OrderedJson AssetReference(const std::string& path) {
    return {{"asset", path}};
}

// Collects pointers into the tree itself, so they hold only while the containers around them are
// left unchanged. The search goes on below a match, so a nested StepManager is found as well.
void FindStepManagers(OrderedJson& value, std::vector<OrderedJson*>& found) {
    if (value.is_object()) {
        const auto type = value.find("type");
        if (type != value.end() && *type == "StepManager") {
            found.push_back(&value);
        }
        for (auto& [key, child] : value.items()) {
            FindStepManagers(child, found);
        }
    } else if (value.is_array()) {
        for (auto& child : value) {
            FindStepManagers(child, found);
        }
    }
}

} // namespace

// Both cases of a letter share one stem, so 'A' and 'a' lead to the same files.
std::string LetterStem(std::uint32_t codepoint) {
    if (codepoint >= 'A' && codepoint <= 'Z') {
        return std::string(1, static_cast<char>(codepoint - 'A' + 'a'));
    }
    if (codepoint >= 'a' && codepoint <= 'z') {
        return std::string(1, static_cast<char>(codepoint));
    }
    // At least four hex digits, more when needed: 0xE9 becomes u00e9 and 0x1F600 becomes u1f600.
    // The longest result, eight digits, fits the buffer.
    char hex[16];
    std::snprintf(hex, sizeof hex, "u%04x", static_cast<unsigned>(codepoint));
    return hex;
}

LevelFiles LevelFilesFor(std::uint32_t codepoint, bool dense) {
    const std::string stem = LetterStem(codepoint) + (dense ? "_dense" : "");
    return {"meshes/letters/" + stem + "_start.gltf", "meshes/letters/" + stem + "_target.gltf",
            "sprites/letters/" + stem + "_outline.png",
            "sprites/letters/" + stem + "_reference.png"};
}

// The listed numbers are positions in one vertex grid, so they must come from the same build as
// the two meshes named here.
OrderedJson LevelRecord(const LevelFiles& files, int colour, int eye, int mouth,
                        const std::vector<std::uint32_t>& listed) {
    return {{"GrassAndPushed", AssetReference(files.targetMesh)},
            {"Grass", AssetReference(files.startMesh)},
            {"OutlineLetter", AssetReference(files.outline)},
            {"ReferenceImage", AssetReference(files.reference)},
            {"CorrectColor", colour},
            {"CorrectEye", eye},
            {"CorrectMouth", mouth},
            {"m_VerticesToModifyIndex", listed}};
}

// Takes its own copy of the levels, so sorting and moving records out leaves the caller's list
// alone. No levels at all gives two empty arrays.
OrderedJson LevelTable(std::vector<std::pair<int, OrderedJson>> levels) {
    std::sort(levels.begin(), levels.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    OrderedJson keys = OrderedJson::array();
    OrderedJson values = OrderedJson::array();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // After sorting, each number must equal its position, which catches gaps and repeats
        // alike: 0, 1, 1, 3 stops at position 2, where it finds 1.
        if (levels[i].first != static_cast<int>(i)) {
            throw std::invalid_argument("level numbers must be 0 .. " +
                                        std::to_string(levels.size() - 1) + "; level " +
                                        std::to_string(i) + " is missing or repeated");
        }
        keys.push_back(levels[i].first);
        values.push_back(std::move(levels[i].second));
    }
    return {{"keyData", keys}, {"valueData", values}};
}

// Edits its own copy of the scene, so the caller's is intact if this throws.
OrderedJson WithLevelTable(OrderedJson scene, const OrderedJson& table) {
    std::vector<OrderedJson*> managers;
    FindStepManagers(scene, managers);
    if (managers.size() != 1) {
        throw std::runtime_error("the scene must hold exactly one StepManager, it holds " +
                                 std::to_string(managers.size()));
    }
    OrderedJson& manager = *managers.front();
    // Fields that already form an object are kept, and only the level table among them is
    // replaced.
    if (!manager.contains("fields") || !manager["fields"].is_object()) {
        manager["fields"] = OrderedJson::object();
    }
    manager["fields"]["m_LevelsMesh"] = table;
    return scene;
}

OrderedJson ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open it");
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return OrderedJson::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // Adds the path, which the parser does not know. An empty file ends here too, as empty
        // text is not valid JSON.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Writes beside the destination and renames at the end, so a failed write leaves the earlier file
// in place.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffered bytes, so the check comes after it. The stream keeps its
        // failed state, so one test covers opening, writing and closing.
        out.close();
        if (!out) {
            // The non-throwing remove lets the write error be the one reported.
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(path.string() + ": cannot write it");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error(path.string() + ": cannot replace it");
    }
}

} // namespace tuft::tools
