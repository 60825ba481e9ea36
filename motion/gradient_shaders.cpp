// Registration of the gradient shaders with their declared properties.
#include "motion/gradient_shaders.h"

#include "platform/math/rgba.h"

#include <string>
#include <vector>

namespace VexmorLibrary::Core {

platform::Handle<platform::Shader> GradientShaders::Find(std::string_view name) {
    platform::ShaderRegistry& registry = platform::ShaderRegistry::Current();
    // A shader already registered under this name is returned as it is, with no property declared
    // again or reset.
    if (platform::Handle<platform::Shader> found = registry.TryFind(name)) {
        return found;
    }
    platform::Shader& shader = registry.Register(std::string(name));
    // Arrays start empty and both counts start at integer 0, so the declared counts agree with the
    // arrays until a material sets them.
    shader.DeclareProperty(std::string(kColors), std::vector<platform::Rgba>{});
    shader.DeclareProperty(std::string(kColorAnchors), std::vector<float>{});
    shader.DeclareProperty(std::string(kAlphas), std::vector<float>{});
    shader.DeclareProperty(std::string(kAlphaAnchors), std::vector<float>{});
    shader.DeclareProperty(std::string(kColorCount), 0);
    shader.DeclareProperty(std::string(kAlphaCount), 0);
    return platform::Handle<platform::Shader>(&shader);
}

// The handles are dropped because only registration matters here. Repeated calls are harmless,
// since Find returns early for names already present.
void GradientShaders::RegisterAll() {
    for (std::string_view name : {kLinearAlpha, kLinear, kRadialAlpha}) {
        Find(name);
    }
}

} // namespace VexmorLibrary::Core
