// Fuzzes the glTF mesh reader with .gltf text and .glb containers (the first byte chooses which,
// the rest is the file); external buffers named by URI are the input's bytes after a "\nBIN\n"
// marker when there is one. Every accepted file gives meshes whose triangles index their own
// vertices; a refused one throws std::runtime_error and nothing else.
#include "platform/content/gltf_mesh_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool binary = (data[0] & 1) != 0;
    std::span<const unsigned char> file(data + 1, size - 1);
    std::vector<unsigned char> buffer;
    constexpr std::string_view kMarker = "\nBIN\n";
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    if (const std::size_t at = text.find(kMarker); at != std::string_view::npos) {
        buffer.assign(file.begin() + static_cast<std::ptrdiff_t>(at + kMarker.size()), file.end());
        file = file.first(at);
    }
    const platform::GltfFileReader readFile = [&buffer](const std::string& /*uri*/,
                                                        std::string& /*error*/) {
        return std::optional<std::vector<unsigned char>>(buffer);
    };
    try {
        const auto meshes = platform::ReadGltfMeshes(file, binary, "fuzz", readFile);
        for (const auto& mesh : meshes) {
            const auto vertices = static_cast<int>(mesh->Vertices().size());
            for (const int index : mesh->Triangles()) {
                if (index < 0 || index >= vertices) {
                    std::abort(); // a triangle past its mesh's vertices
                }
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
