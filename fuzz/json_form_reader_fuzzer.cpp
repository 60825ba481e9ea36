// Fuzzes the JSON form's reader with a data object holding a field of every kind it stores (but
// references, which need a resolver): text that is refused leaves the object exactly as it was;
// text that is read gives an object whose JSON form reads back into a fresh object unchanged.
#include "platform/serialization/field_visitor.h"
#include "platform/serialization/json_form.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Mood { Calm, Busy, Sleepy = 7 };
std::span<const platform::EnumName> EnumNamesOf(Mood) {
    static constexpr platform::EnumName kNames[] = {{0, "Calm"}, {1, "Busy"}, {7, "Sleepy"}};
    return kNames;
}

struct Part {
    int m_Id = 3;
    std::string m_Label = "part";
    void VisitFields(platform::FieldVisitor& v) {
        platform::Field(v, "m_Id", m_Id);
        platform::Field(v, "m_Label", m_Label);
    }
};

struct Sample {
    bool m_Flag = true;
    int m_Count = 7;
    float m_Speed = 1.5f;
    std::string m_Name = "sample";
    Mood m_Mood = Mood::Busy;
    platform::Vec2 m_Size{1, 2};
    platform::Vec3 m_Position{1, 2, 3};
    platform::Vec4 m_Weights{1, 2, 3, 4};
    platform::Quat m_Turn;
    platform::Rgba m_Tint;
    std::vector<int> m_Steps{1, 2, 3};
    std::vector<std::string> m_Names{"a", "b"};
    Part m_Part;
    std::vector<Part> m_Parts{Part{}, Part{}};
    std::vector<std::vector<float>> m_Grid{{1.0f}, {}};
    int m_Cache = 0;

    void VisitFields(platform::FieldVisitor& v) {
        platform::Field(v, "m_Flag", m_Flag);
        platform::Field(v, "m_Count", m_Count);
        platform::Field(v, "m_Speed", m_Speed);
        platform::Field(v, "m_Name", m_Name);
        platform::Field(v, "m_Mood", m_Mood);
        platform::Field(v, "m_Size", m_Size);
        platform::Field(v, "m_Position", m_Position);
        platform::Field(v, "m_Weights", m_Weights);
        platform::Field(v, "m_Turn", m_Turn);
        platform::Field(v, "m_Tint", m_Tint);
        platform::Field(v, "m_Steps", m_Steps);
        platform::Field(v, "m_Names", m_Names);
        platform::Field(v, "m_Part", m_Part);
        platform::Field(v, "m_Parts", m_Parts);
        platform::Field(v, "m_Grid", m_Grid);
        platform::Field(v, "m_Cache", m_Cache, platform::FieldStore::Transient);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Sample sample;
    const std::string before = platform::ToJson(sample);
    if (!platform::OverwriteFromJson(sample, text)) {
        if (platform::ToJson(sample) != before) {
            std::abort(); // a refused text changed the object
        }
        return 0;
    }
    const std::string once = platform::ToJson(sample);
    Sample copy;
    if (!platform::OverwriteFromJson(copy, once) || platform::ToJson(copy) != once) {
        std::abort(); // the object's own form did not read back
    }
    return 0;
}
