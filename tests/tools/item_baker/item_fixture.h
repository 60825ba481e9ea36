// Shared by the item baker tests: one bake of the game's catalogue into a temporary folder, made
// once for the whole test program (the bake is deterministic, and the tests only read it), whole
// file reads, and a PNG decoded through the engine's own reader.
// Relies on GoogleTest, the item baker and platform/content's PNG reader.
#pragma once

#include "platform/media/texture.h"
#include "tools/item_baker/item_catalogue.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tuft::tools::testing {

std::filesystem::path SourceDir();
std::filesystem::path CataloguePath();
const ItemCatalogue& GameCatalogue();

// A fresh, empty folder for one test, removed after the last test.
std::filesystem::path ScratchFolder(const std::string& name);
// The folder holding one bake of the game's catalogue.
const std::filesystem::path& BakedItems();

std::string ReadWholeFile(const std::filesystem::path& path);
std::unique_ptr<platform::Texture2D> ReadPng(const std::filesystem::path& path);

// A picture's pixel as bytes, by image row (row 0 at the top).
std::array<int, 4> PixelAt(const platform::Texture2D& picture, int x, int row);

} // namespace tuft::tools::testing
