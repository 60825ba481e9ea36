// Checking a content folder as a whole: every scene of the build list and every template, data
// asset, material, mesh, sprite and font is loaded, each on its own, so that one broken file hides
// no other problem. Each problem is one line, "FILE: NODE/PATH: FIELD: message" (the parts that
// apply: a mesh has no node path). A file that fails to load is listed once, by its own line,
// however many files use it; the files that do are named after it ("(used by A, B)").
//
// Scenes are built into scenes of their own that are never loaded, so no script hook runs while
// checking: content is checked without running the game. Assets load into the engine's registry
// through its content library, once each, as they would in the game.
// Relies on content_library.h.
#pragma once

#include "platform/content/content_library.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folders of a content folder whose every file is an asset.
inline constexpr std::array<std::string_view, 7> kAssetFolders{
    "templates", "resources", "materials", "meshes", "sprites", "textures", "fonts"};

class ContentChecker {
public:
    // Points the engine's content library at `root`.
    ContentChecker(Engine& engine, std::filesystem::path root);

    // A check of a built scene's content beyond what building it finds (for instance the game's
    // own rules between its scripts' fields): given the scene, never loaded, it returns one line
    // per problem.
    using SceneCheck = std::function<std::vector<std::string>(const Scene& scene)>;

    // Builds build-list entry `buildIndex` and records every error line its builder logs; then,
    // when the scene was built, the lines of `check`.
    void CheckScene(const SceneEntry& entry, int buildIndex, const SceneCheck& check = {});
    // Loads every file of the asset folders, in path order.
    void CheckAssetFolders();
    void AddProblem(std::string line) { m_problems.push_back(std::move(line)); }

    // Every problem found so far, each broken file once (see above).
    std::vector<std::string> Problems() const;
    // How many scenes and files were checked.
    std::size_t CheckedCount() const { return m_checked; }

private:
    void CheckFile(const std::string& file);

    Engine& m_engine;
    std::filesystem::path m_root;
    std::vector<std::string> m_problems;
    std::size_t m_checked = 0;
};

} // namespace platform
