// Fuzzes material documents (materials/*.json): a document that is read gives a material with a
// shader, one that is refused throws std::runtime_error. Texture references resolve to one
// texture for the path "t.png" and are refused otherwise, as the content library would.
#include "platform/content/material_reader.h"
#include "platform/media/texture.h"
#include "platform/scene/engine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One engine for the whole run: the shaders a document names are registered in it.
    static platform::Engine* engine = [] {
        auto* made = new platform::Engine();
        made->SetConsoleLogging(false);
        return made;
    }();
    static platform::Texture2D texture(1, 1);
    const platform::Json document = platform::Json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    const platform::TextureLookup findTexture = [](const std::string& path) -> platform::Texture& {
        if (path != "t.png") {
            throw std::runtime_error(path + ": no such file");
        }
        return texture;
    };
    try {
        const auto material =
            platform::ReadMaterial(document, "fuzz", engine->Assets(), findTexture);
        if (!material->GetShader()) {
            std::abort(); // a material read without its shader
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
