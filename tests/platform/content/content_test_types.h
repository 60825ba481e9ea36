// Scripts and data assets the content tests author content for: a script holding one reference
// of every asset kind, a script pointing at nodes and scripts, a keyed table stored as its two
// lists, and two data asset types.
#pragma once

#include "platform/content/data_asset.h"
#include "platform/content/font.h"
#include "platform/content/node_template.h"
#include "platform/media/material.h"
#include "platform/media/sprite.h"
#include "platform/mesh/mesh.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::testing {

// A keyed table as game code authors one: the map is what code uses, keyData / valueData are its
// stored form.
template <class K, class V, class Less = std::less<K>>
struct KeyedTable {
    std::map<K, V, Less> table;
    std::vector<K> keyData;
    std::vector<V> valueData;

    void VisitFields(FieldVisitor& v) {
        Field(v, "keyData", keyData);
        Field(v, "valueData", valueData);
    }
    void OnBeforeStore() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : table) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    void OnAfterRestore() {
        table.clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            table[keyData[i]] = valueData[i];
        }
    }
};

// Handles order by their target's name (none first), so that a table keyed by nodes stores
// in the same order in every engine.
struct HandleOrder {
    bool operator()(const Handle<SceneNode>& a, const Handle<SceneNode>& b) const {
        if (!a || !b) {
            return !a && b;
        }
        return a->Name() < b->Name();
    }
};

using NodeScores = KeyedTable<Handle<SceneNode>, int, HandleOrder>;

class Pointer : public NodeScript {
    TUFT_SCRIPT(Pointer)
public:
    Handle<SceneNode> m_Target;
    Handle<Pointer> m_Other;
    std::vector<Handle<SceneNode>> m_Path;
    NodeScores m_Scores;
    float m_Speed = 1.0f;
    // What OnCreate saw, to tell that fields were in place before any hook.
    SceneNode* targetAtCreate = nullptr;

    void VisitFields(FieldVisitor& v) override {
        NodeScript::VisitFields(v);
        Field(v, "m_Target", m_Target);
        Field(v, "m_Other", m_Other);
        Field(v, "m_Path", m_Path);
        Field(v, "m_Scores", m_Scores);
        Field(v, "m_Speed", m_Speed);
    }
    void OnCreate() override { targetAtCreate = m_Target.Get(); }
};

class AssetHolder : public NodeScript {
    TUFT_SCRIPT(AssetHolder)
public:
    Handle<Mesh> m_Mesh;
    Handle<Texture> m_Texture;
    Handle<Sprite> m_Sprite;
    Handle<Font> m_Font;
    Handle<Material> m_Material;
    Handle<NodeTemplate> m_Template;
    Handle<DataAsset> m_Data;
    std::vector<Handle<Mesh>> m_Meshes;

    void VisitFields(FieldVisitor& v) override {
        NodeScript::VisitFields(v);
        Field(v, "m_Mesh", m_Mesh);
        Field(v, "m_Texture", m_Texture);
        Field(v, "m_Sprite", m_Sprite);
        Field(v, "m_Font", m_Font);
        Field(v, "m_Material", m_Material);
        Field(v, "m_Template", m_Template);
        Field(v, "m_Data", m_Data);
        Field(v, "m_Meshes", m_Meshes);
    }
};

// Not registered with any engine: copying it must be refused.
class Unregistered : public NodeScript {
    TUFT_SCRIPT(Unregistered)
};

class GameConfig : public DataAsset {
    TUFT_DATA_ASSET(GameConfig)
public:
    float m_Speed = 1.0f;
    std::vector<std::string> m_Names;
    Handle<Mesh> m_Mesh;
    Handle<SceneNode> m_Block;
    KeyedTable<int, std::string> m_Labels;

    void VisitFields(FieldVisitor& v) override {
        DataAsset::VisitFields(v);
        Field(v, "m_Speed", m_Speed);
        Field(v, "m_Names", m_Names);
        Field(v, "m_Mesh", m_Mesh);
        Field(v, "m_Block", m_Block);
        Field(v, "m_Labels", m_Labels);
    }
};

class LevelData : public DataAsset {
    TUFT_DATA_ASSET(LevelData)
public:
    int m_Number = 0;

    void VisitFields(FieldVisitor& v) override {
        DataAsset::VisitFields(v);
        Field(v, "m_Number", m_Number);
    }
};

class BonusLevelData : public LevelData {
    TUFT_DATA_ASSET(BonusLevelData)
};

} // namespace platform::testing
