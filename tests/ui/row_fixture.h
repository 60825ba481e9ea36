// The level fixture's game scene with a UI canvas on which tests build item rows: each item is a
// screen rectangle (an image the UI event system hits) with its gradient effect, its fill image and
// its lock picture, and distinct colours for each look so that a look can be told from the colours
// alone. Clicks are taps delivered by the engine's UI event system from scripted pointer input.
// Also the unlock progression, built where the test asks (before or after the rows, which decides
// whose before-first-frame hook runs first).
#pragma once

#include "platform/media/material.h"
#include "platform/media/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/two_color_gradient.h"
#include "tests/gameflow/level_fixture.h"
#include "ui/horizontal_scroller.h"
#include "ui/progress_manager.h"
#include "ui/scroll_item.h"

#include <ostream>
#include <string>
#include <vector>

namespace ui::testing {

// The colours of each look: gradient colour 1 and 2.
inline const platform::Rgba kUnselected1{0.1f, 0.1f, 0.1f, 1.0f};
inline const platform::Rgba kUnselected2{0.2f, 0.2f, 0.2f, 1.0f};
inline const platform::Rgba kSelected1{0.3f, 0.3f, 0.3f, 1.0f};
inline const platform::Rgba kSelected2{0.4f, 0.4f, 0.4f, 1.0f};
inline const platform::Rgba kLocked1{0.5f, 0.5f, 0.5f, 1.0f};
inline const platform::Rgba kLocked2{0.6f, 0.6f, 0.6f, 1.0f};

enum class Look { Unselected, Selected, Locked, Other };

inline const char* LookName(Look look) {
    switch (look) {
    case Look::Unselected:
        return "unselected";
    case Look::Selected:
        return "selected";
    case Look::Locked:
        return "locked";
    case Look::Other:
        break;
    }
    return "other";
}

// For failure messages.
inline void PrintTo(Look look, std::ostream* os) {
    *os << LookName(look);
}

inline Look LookOf(const ScrollItem& item) {
    const platform::Rgba c1 = item.uiGradient->Color1();
    const platform::Rgba c2 = item.uiGradient->Color2();
    if (c1 == kUnselected1 && c2 == kUnselected2) {
        return Look::Unselected;
    }
    if (c1 == kSelected1 && c2 == kSelected2) {
        return Look::Selected;
    }
    if (c1 == kLocked1 && c2 == kLocked2) {
        return Look::Locked;
    }
    return Look::Other;
}

inline std::vector<Look> Looks(const HorizontalScroller& row) {
    std::vector<Look> looks;
    for (const auto& item : row.items) {
        looks.push_back(LookOf(*item));
    }
    return looks;
}

struct RowShape {
    int items = 4;
    bool useProgressSystem = false;
    ProgressCategories progressCat = ProgressCategories::foo1;
    bool isAutoSelect = false;
    int indexItemAutoSelect = 0;
};

class RowFixture : public gameflow::testing::LevelFixture {
protected:
    static constexpr float kItemSize = 90.0f;
    static constexpr float kRowY = 100.0f;

    // Loads the game scene (steps 0 .. 4) and adds the canvas and the game manager's materials.
    void LoadGame() {
        Load({});
        // After the load, which replaces the scene the fixture started with.
        canvas = &engine.CreateNode("Canvas");
        canvas->AddScript<platform::Canvas>();
        platform::AssetRegistry& assets = engine.Assets();
        step1 = &assets.Create<platform::Material>();
        step2 = &assets.Create<platform::Material>();
        step4 = &assets.Create<platform::Material>();
        Game().Step1Material = step1;
        Game().Step2Material = step2;
        Game().Step4Material = step4;
    }

    // The unlock progression of the catalogue: eyes (foo1) and mouths (foo2), one to six items.
    ProgressManager& AddProgress() {
        platform::SceneNode& node = engine.CreateNode("Progress");
        ProgressManager& progress = node.AddScript<ProgressManager>();
        progress.progressItems = {
            ProgressItem{ProgressCategories::foo1, "UNLOCK_EYES", {1, 6}},
            ProgressItem{ProgressCategories::foo2, "UNLOCK_MOUTHS", {1, 6}},
        };
        return progress;
    }

    // A row of `shape.items` items side by side, item i at x = 100 i + 10; each item's colour
    // m_Color[i] and texture m_Textures[i] are its own. Built inactive and then activated, as a
    // scene loads, so that the items' creation hooks see their fields.
    HorizontalScroller& AddRow(const RowShape& shape, const std::string& name = "Row") {
        platform::SceneNode& rowNode = engine.CreateNode(name, canvas);
        rowNode.SetActive(false);
        HorizontalScroller& row = rowNode.AddScript<HorizontalScroller>();
        row.useProgressSystem = shape.useProgressSystem;
        row.progressCat = shape.progressCat;
        row.isAutoSelect = shape.isAutoSelect;
        row.indexItemAutoSelect = shape.indexItemAutoSelect;
        for (int i = 0; i < shape.items; ++i) {
            row.items.emplace_back(&AddItem(rowNode, i));
            const float shade = 0.1f * static_cast<float>(i + 1);
            row.m_Color.push_back(platform::Rgba{shade, 0.0f, 1.0f - shade, 1.0f});
            row.m_Textures.emplace_back(&engine.Assets().Create<platform::Texture2D>(1, 1));
        }
        rowNode.SetActive(true);
        return row;
    }

    // A tap on item i: press, a frame, release, a frame.
    void TapItem(int i) {
        const float x = 100.0f * static_cast<float>(i) + 10.0f + kItemSize / 2.0f;
        const float y = kRowY + kItemSize / 2.0f;
        input.PressPointer(x, y);
        Frames(1);
        input.ReleasePointer(x, y);
        Frames(1);
    }

    // Records the indices a row announces.
    struct Selections {
        std::vector<int> indices;
        void OnSelected(int index) { indices.push_back(index); }
    };

    platform::SceneNode* canvas = nullptr;
    platform::Handle<platform::Material> step1;
    platform::Handle<platform::Material> step2;
    platform::Handle<platform::Material> step4;

private:
    ScrollItem& AddItem(platform::SceneNode& rowNode, int i) {
        platform::SceneNode& node = engine.CreateNode("Item" + std::to_string(i), &rowNode);
        auto& rect = node.AddScript<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({100.0f * static_cast<float>(i) + 10.0f, kRowY});
        rect.SetSizeDelta({kItemSize, kItemSize});
        node.AddScript<platform::Image>();
        ScrollItem& item = node.AddScript<ScrollItem>();
        item.uiGradient = &node.AddScript<platform::TwoColorGradient>();
        item.imageFill = &engine.CreateNode("Fill", &node).AddScript<platform::Image>();
        item.imageFill->SetFillAmount(0.5f);
        item.lockIllu = &engine.CreateNode("Lock", &node);
        item.colorsUnselected = {kUnselected1, kUnselected2};
        item.colorsSelected = {kSelected1, kSelected2};
        item.colorsLocked = {kLocked1, kLocked2};
        return item;
    }
};

} // namespace ui::testing
