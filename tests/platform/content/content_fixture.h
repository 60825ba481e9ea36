// The fixture of the content tests: a scratch content folder, an engine whose content library
// reads it, the test script and data asset types registered, and the log captured. Also the
// makers of small binary fixtures (glTF files, PNG images), built in code so that every expected
// value is visible next to the test.
#pragma once

#include "content_test_types.h"
#include "platform/content/content_library.h"
#include "tests/platform/storage/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

using Bytes = std::vector<unsigned char>;

// Registers the test types with an engine and turns its console off.
void PrepareEngine(Engine& engine);

class ContentTest : public ::testing::Test {
protected:
    ContentTest();

    // Writes a file of the content folder, making its folders.
    void Write(const std::string& path, std::string_view text) const;
    void Write(const std::string& path, const Bytes& bytes) const;
    const std::filesystem::path& Root() const { return m_folder.Path(); }
    ContentLibrary& Library() { return ContentLibrary::Of(engine); }

    platform::testing_support::TempFolder m_folder;
    LogCapture log; // declared before the engine: it outlives the engine's logger
    Engine engine;
};

// A glTF model of two meshes in every packaging the loader reads. Mesh 0 ("Quad"): four vertices
// with normals, texture coordinates and float colours, two triangles, 32-bit indices. Mesh 1
// (unnamed): three vertices with 8-bit normalised colours and 16-bit indices.
struct TestGltf {
    std::string embedded;     // .gltf with the buffer as a data URI
    std::string external;     // .gltf naming "buffers/quad.bin"
    Bytes buffer;             // that .bin
    Bytes binary;             // .glb
    std::string jsonTemplate; // the .gltf JSON with "$URI" where the buffer's URI goes
};
TestGltf MakeTestGltf();

// A PNG of `width` x `height` RGBA pixels given top row first, as images are stored.
Bytes MakePng(int width, int height, const std::vector<std::uint8_t>& rgbaTopRowFirst);

} // namespace platform::testing
