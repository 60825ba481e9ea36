// The item catalogue (content/items/catalogue.json): the wool colours, the eyes and the mouths a
// player chooses from, and how the eye and mouth rows unlock. Everything the bakers draw or choose
// comes from here, so the pictures, the level choices and the game's rows cannot drift apart.
//
// Unlocking: each category starts with `freshCount` items and each completed level grants one
// more, in rotation over `order`, skipping a category that is full (as many unlocked as its row
// has items). Colours are never locked.
// Relies on nlohmann-json.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tuft::tools {

using Rgb8 = std::array<std::uint8_t, 3>;

struct CatalogueColour {
    std::string name;
    std::array<float, 4> rgba{};

    // The colour as display bytes, each channel rounded from 0..1.
    Rgb8 Bytes() const;
};

struct UnlockCategory {
    std::string name; // "foo1"
    std::string row;  // "eyes" or "mouths"
    std::string playerPrefKey;
    int freshCount = 0;
};

struct ItemCatalogue {
    std::vector<CatalogueColour> colours;
    std::vector<std::string> eyes;
    std::vector<std::string> mouths;
    std::vector<UnlockCategory> unlockOrder; // the rotation, in order

    // How many items of a row ("eyes" or "mouths") are unlocked after `completions` completed
    // levels. Throws std::invalid_argument for a negative count or an unknown row.
    int UnlockedAfter(const std::string& row, int completions) const;
    // The number of items of a row; throws std::invalid_argument for an unknown row.
    int RowSize(const std::string& row) const;
};

// Throws std::runtime_error naming what is missing or malformed ("eyes[2]: expected a string").
ItemCatalogue ParseItemCatalogue(const nlohmann::json& document);
// Reads and parses the file; errors begin with the file's path.
ItemCatalogue ReadItemCatalogue(const std::filesystem::path& path);

} // namespace tuft::tools
