// Scripts and data classes the serialization tests declare fields on: one field of every kind,
// a nested data object, and a keyed table stored as two parallel lists.
#pragma once

#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace platform::testing {

// Supplies the serialization tests with data to store: two enums, plain data structs and node
// scripts. Each struct and script lists its stored members by name in VisitFields, and a derived
// script calls its base first so that inherited fields come before its own. Inventory also has a
// hook before storing and one after restoring, which convert between its map and the two lists
// that are visited. Members that no VisitFields mentions, such as speedAtCreate and restores, are
// there for tests to observe.
enum class Mood { Calm, Busy, Sleepy = 7 };
// The argument only selects the overload; its value is not used. The array is static because the
// returned span does not own it. Names are paired with values, not positions, since Sleepy is 7
// and not 2.
inline std::span<const EnumName> EnumNamesOf(Mood) {
    static constexpr EnumName kNames[] = {{0, "Calm"}, {1, "Busy"}, {7, "Sleepy"}};
    return kNames;
}

// Unlike Mood, it has a one-byte underlying type and no EnumNamesOf beside it.
enum class Size : unsigned char { Small, Large };

struct Label {
    std::string m_Text;
    int m_Count = 0;
    Vec2 m_Size;

    void VisitFields(FieldVisitor& v) {
        Field(v, "m_Text", m_Text);
        Field(v, "m_Count", m_Count);
        Field(v, "m_Size", m_Size);
    }
    friend bool operator==(const Label&, const Label&) = default;
};

// A keyed table: the map is what game code uses; the two lists exist for storing.
struct Inventory {
    std::map<std::string, int> counts;
    std::vector<std::string> m_Keys;
    std::vector<int> m_Values;
    // Counts the calls of OnAfterRestore, so a test can tell whether and how often the hook ran.
    int restores = 0;

    void VisitFields(FieldVisitor& v) {
        Field(v, "m_Keys", m_Keys);
        Field(v, "m_Values", m_Values);
    }
    // Rebuilds both lists from the map. Without the clearing, a second store would append the
    // entries again. The map iterates in key order, so equal maps give equal lists.
    void OnBeforeStore() {
        m_Keys.clear();
        m_Values.clear();
        for (const auto& [key, value] : counts) {
            m_Keys.push_back(key);
            m_Values.push_back(value);
        }
    }
    void OnAfterRestore() {
        ++restores;
        counts.clear();
        // Stops at the shorter list, so keys a and b with the single value 4 restore only a = 4.
        // If a key occurs twice, the later value wins.
        for (std::size_t i = 0; i < m_Keys.size() && i < m_Values.size(); ++i) {
            counts[m_Keys[i]] = m_Values[i];
        }
    }
};

class Flying : public NodeScript {
    TUFT_SCRIPT(Flying)
public:
    float m_Speed = 1.0f;
    Handle<SceneNode> m_Target;
    Handle<Flying> m_Leader;
    std::vector<int> m_Steps;
    int m_Cache = 0;
    // Stays at -1 until OnCreate copies m_Speed into it, which lets a test see whether the hook
    // ran and what the field held then.
    float speedAtCreate = -1.0f;

    void VisitFields(FieldVisitor& v) override {
        NodeScript::VisitFields(v);
        Field(v, "m_Speed", m_Speed);
        Field(v, "m_Target", m_Target);
        Field(v, "m_Leader", m_Leader);
        Field(v, "m_Steps", m_Steps);
        // Visited like the others but marked as not stored: dumps omit it, and a document that
        // contains it is refused.
        Field(v, "m_Cache", m_Cache, FieldStore::Transient);
    }
    void OnCreate() override { speedAtCreate = m_Speed; }
};

class FastFlying : public Flying {
    TUFT_SCRIPT(FastFlying)
public:
    float m_Boost = 2.0f;

    void VisitFields(FieldVisitor& v) override {
        Flying::VisitFields(v);
        Field(v, "m_Boost", m_Boost);
    }
};

class Everything : public NodeScript {
    TUFT_SCRIPT(Everything)
public:
    bool m_Flag = false;
    int m_Count = 0;
    float m_Speed = 0.0f;
    std::string m_Title;
    Mood m_Mood = Mood::Calm;
    Size m_Size = Size::Small;
    Vec2 m_Aim;
    Vec3 m_Offset;
    Vec4 m_Plane;
    Quat m_Turn;
    Rgba m_Tint;
    Handle<SceneNode> m_Target;
    std::vector<int> m_Steps;
    std::vector<float> m_Weights;
    // std::vector<bool> hands out proxy objects instead of bool references, so it cannot be
    // visited element by element in the same way as the other lists.
    std::vector<bool> m_Switches;
    std::vector<std::string> m_Names;
    std::vector<Label> m_Labels;
    Label m_Label;
    Inventory m_Inventory;
    int m_Cache = 0;

    void VisitFields(FieldVisitor& v) override {
        NodeScript::VisitFields(v);
        Field(v, "m_Flag", m_Flag);
        Field(v, "m_Count", m_Count);
        Field(v, "m_Speed", m_Speed);
        Field(v, "m_Title", m_Title);
        Field(v, "m_Mood", m_Mood);
        Field(v, "m_Size", m_Size);
        Field(v, "m_Aim", m_Aim);
        Field(v, "m_Offset", m_Offset);
        Field(v, "m_Plane", m_Plane);
        Field(v, "m_Turn", m_Turn);
        Field(v, "m_Tint", m_Tint);
        Field(v, "m_Target", m_Target);
        Field(v, "m_Steps", m_Steps);
        Field(v, "m_Weights", m_Weights);
        Field(v, "m_Switches", m_Switches);
        Field(v, "m_Names", m_Names);
        Field(v, "m_Labels", m_Labels);
        Field(v, "m_Label", m_Label);
        Field(v, "m_Inventory", m_Inventory);
        Field(v, "m_Cache", m_Cache, FieldStore::Transient);
    }
};

} // namespace platform::testing
