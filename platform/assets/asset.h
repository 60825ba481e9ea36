// `Asset`: the base of the shared data the engine owns on behalf of the content and the scripts:
// meshes, materials, textures, sprites, data assets. Scripts refer to assets through `Handle<T>`,
// like to nodes and scripts, so a destroyed asset reads as none.
#pragma once

#include "platform/core/engine_object.h"

#include <string>

namespace platform {

class Asset : public EngineObject {
public:
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // The content path the asset was loaded from ("meshes/a.gltf"); empty for assets made at run
    // time.
    const std::string& Path() const { return m_path; }

    // A short kind name for log lines and documents: "Mesh", "Material", ...
    virtual std::string_view KindName() const = 0;

    std::string DescribeObject() const override {
        return m_name + " (" + std::string(KindName()) + ")";
    }

private:
    friend class AssetRegistry;
    void Destroy() { MarkDestroyed(); }
    std::string m_name;
    std::string m_path;
};

} // namespace platform
