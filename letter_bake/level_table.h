// The level table: one record per baked letter, the table of all of them in the scene's keyed
// two-list form ({"keyData": [0, 1, ...], "valueData": [record, ...]}), and writing that table
// into a scene document's StepManager (field m_LevelsMesh). Records name their assets by content
// path ({"asset": "meshes/letters/a_start.gltf"}).
// Relies on nlohmann-json, ordered so documents keep their authored key order when patched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tuft::tools {

using OrderedJson = nlohmann::ordered_json;

struct LevelFiles {
    std::string startMesh; // content paths
    std::string targetMesh;
    std::string outline;
    std::string reference;
};

// The content paths of a letter's baked files: "meshes/letters/a_start.gltf" and so on. The file
// stem is the letter in lower case for a-z, else "u<hex>" ("u00e9"); dense bakes add "_dense".
LevelFiles LevelFilesFor(std::uint32_t codepoint, bool dense);
std::string LetterStem(std::uint32_t codepoint);

// One level's record (the MeshLevel fields) for its files, choice and index list.
OrderedJson LevelRecord(const LevelFiles& files, int colour, int eye, int mouth,
                        const std::vector<std::uint32_t>& listed);

// The table from {level number, record} pairs; throws std::invalid_argument unless the level
// numbers are exactly 0 .. count - 1 (in any order; the table is written in level order).
OrderedJson LevelTable(std::vector<std::pair<int, OrderedJson>> levels);

// Replaces m_LevelsMesh of the scene's one StepManager with `table` and returns the document.
// Throws std::runtime_error when the scene has no StepManager or more than one.
OrderedJson WithLevelTable(OrderedJson scene, const OrderedJson& table);

// Reads a JSON file; throws std::runtime_error naming the file and the parse error.
OrderedJson ReadJsonFile(const std::filesystem::path& path);
// Writes `text` through a temporary file renamed over `path`, so a failed write loses nothing.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

} // namespace tuft::tools
