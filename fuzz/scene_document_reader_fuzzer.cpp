// Fuzzes the scene document reader (the core of the content loader) with scripts holding fields
// of the kinds documents carry, references to nodes and scripts among them: a document that is
// refused leaves the scene without a node; a document that is read dumps to a document that reads
// into a fresh engine and dumps the same again.
#include "platform/serialization/field_visitor.h"
#include "platform/serialization/scene_document_reader.h"
#include "platform/serialization/scene_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Entry {
    int m_Count = 0;
    platform::Vec3 m_Offset;
    void VisitFields(platform::FieldVisitor& v) {
        platform::Field(v, "m_Count", m_Count);
        platform::Field(v, "m_Offset", m_Offset);
    }
};

class Walker : public platform::NodeScript {
    TUFT_SCRIPT(Walker)
public:
    float m_Speed = 1.0f;
    std::string m_Label;
    platform::Handle<platform::SceneNode> m_Target;
    platform::Handle<Walker> m_Leader;
    std::vector<platform::Handle<platform::SceneNode>> m_Path;
    std::vector<Entry> m_Entries;
    platform::Rgba m_Tint;

    void VisitFields(platform::FieldVisitor& v) override {
        NodeScript::VisitFields(v);
        platform::Field(v, "m_Speed", m_Speed);
        platform::Field(v, "m_Label", m_Label);
        platform::Field(v, "m_Target", m_Target);
        platform::Field(v, "m_Leader", m_Leader);
        platform::Field(v, "m_Path", m_Path);
        platform::Field(v, "m_Entries", m_Entries);
        platform::Field(v, "m_Tint", m_Tint);
    }
};

void Prepare(platform::Engine& engine) {
    engine.SetConsoleLogging(false);
    engine.Scripts().Register<Walker>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string once;
    {
        platform::Engine engine;
        Prepare(engine);
        platform::Scene& scene = engine.CurrentScene();
        if (!platform::LoadSceneDocumentText(engine, scene, text, "fuzz.json")) {
            if (scene.RootCount() != 0) {
                std::abort(); // a refused document left nodes behind
            }
            return 0;
        }
        once = platform::DumpScene(engine).dump();
    }
    platform::Engine engine;
    Prepare(engine);
    if (!platform::LoadSceneDocumentText(engine, engine.CurrentScene(), once, "dump.json") ||
        platform::DumpScene(engine).dump() != once) {
        std::abort(); // the dump of what was read did not read back the same
    }
    return 0;
}
