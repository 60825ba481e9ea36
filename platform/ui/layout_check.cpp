// Collecting a scene's visible UI elements and checking them against the layout rule.
#include "platform/ui/layout_check.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

#include <cmath>
#include <cstddef>

namespace platform {

namespace {

// Flattens a scene's node trees into a list of on-screen rectangles, then reports those that leave
// the safe area or overlap. Collect walks each tree and records for every element its kind, its
// owning control and whether it fills the screen; LayoutProblems needs only that list, though its
// elements point at live nodes, so the scene must outlive them. Comparisons allow half a pixel, so
// rounding in the layout raises no report.
constexpr float kSlack = 0.5f;

// The handler interfaces are not NodeScript types, so each script is cross-cast to find them.
// Disabled scripts do not count, and a node that only handles pointer release is not a control.
bool TakesPointer(const SceneNode& node) {
    for (NodeScript* script : node.GetScripts<NodeScript>()) {
        if (!script->Enabled()) {
            continue;
        }
        if (dynamic_cast<PointerClickHandler*>(script) != nullptr ||
            dynamic_cast<PointerDownHandler*>(script) != nullptr ||
            dynamic_cast<PointerDragHandler*>(script) != nullptr ||
            dynamic_cast<Slider*>(script) != nullptr) {
            return true;
        }
    }
    return false;
}

bool Visible(const Graphic& graphic) {
    return graphic.Enabled() && graphic.Color().a > 0.01f;
}

// Depth first, parents before children. `canvas` and `owner` are passed by value, so what a node
// sets reaches its own subtree but not its siblings.
void Collect(const SceneNode& node, const Canvas* canvas, const SceneNode* owner,
             const LayoutSkip& skip, std::vector<LayoutElement>& out) {
    // Returning here drops the whole subtree, not just this node.
    if (!node.ActiveInHierarchy() || (skip && skip(node))) {
        return;
    }
    if (const Canvas* own = node.GetScript<Canvas>(); own != nullptr && own->Enabled()) {
        // The outermost enabled canvas wins; a nested one does not replace it.
        canvas = canvas != nullptr ? canvas : own;
    }
    const RectTransform* rect = node.GetScript<RectTransform>();
    if (canvas != nullptr && rect != nullptr && node.GetScript<Canvas>() == nullptr) {
        const TextLabel* text = node.GetScript<TextLabel>();
        const Image* image = node.GetScript<Image>();
        LayoutElement element{&node, LayoutElement::Kind::Picture, rect->ScreenRect(), owner,
                              false};
        bool counts = false;
        if (TakesPointer(node)) {
            element.kind = LayoutElement::Kind::Control;
            // The outermost control owns everything beneath it, so a button inside a larger
            // control shares that control's owner, and Related then lets the two overlap.
            owner = owner != nullptr ? owner : &node;
            element.owner = owner;
            counts = true;
        } else if (text != nullptr && Visible(*text) && !text->Text().empty()) {
            element.kind = LayoutElement::Kind::Text;
            counts = true;
        } else if (image != nullptr && Visible(*image)) {
            counts = true;
        }
        const Rect whole = canvas->PixelRect();
        const Rect r = element.screen;
        // On a 1080 x 1920 screen, a picture spanning 0.4 to 1079.6 across and the full height
        // still counts as a backdrop, and so does one larger than the screen.
        element.backdrop = r.x <= whole.x + kSlack && r.y <= whole.y + kSlack &&
                           r.x + r.width >= whole.x + whole.width - kSlack &&
                           r.y + r.height >= whole.y + whole.height - kSlack;
        if (counts && element.screen.width > 0.0f && element.screen.height > 0.0f) {
            out.push_back(element);
        }
    }
    // Children are visited even when this node added no element, since an empty container can hold
    // visible ones.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(node.Child(i), canvas, owner, skip, out);
    }
}

// Two elements without an owner are not related by that alone, hence the null test; otherwise all
// free-standing texts would pass as one group.
bool Related(const LayoutElement& a, const LayoutElement& b) {
    return (a.owner != nullptr && a.owner == b.owner) || a.node->IsDescendantOf(*b.node) ||
           b.node->IsDescendantOf(*a.node);
}

// Edges must cross by more than the slack on both axes: with `a` spanning 0 to 100, `b` starting
// at 99.5 only touches it, while one starting at 99 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

std::string Describe(const LayoutElement& e) {
    const auto i = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return e.node->Path() + " (" + i(e.screen.x) + ", " + i(e.screen.y) + ", " + i(e.screen.width) +
           " x " + i(e.screen.height) + ")";
}

} // namespace

std::vector<LayoutElement> CollectLayout(const Scene& scene, const LayoutSkip& skip) {
    std::vector<LayoutElement> out;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.Root(i), nullptr, nullptr, skip, out);
    }
    return out;
}

std::vector<std::string> LayoutProblems(const std::vector<LayoutElement>& elements,
                                        const PixelRect& safeArea) {
    std::vector<std::string> problems;
    const Rect safe{static_cast<float>(safeArea.x), static_cast<float>(safeArea.y),
                    static_cast<float>(safeArea.width), static_cast<float>(safeArea.height)};
    for (const LayoutElement& e : elements) {
        // A backdrop covers the full screen, so with any inset it would cross the safe area by
        // design.
        if (e.backdrop) {
            continue;
        }
        const Rect& r = e.screen;
        if (r.x < safe.x - kSlack || r.y < safe.y - kSlack ||
            r.x + r.width > safe.x + safe.width + kSlack ||
            r.y + r.height > safe.y + safe.height + kSlack) {
            problems.push_back(Describe(e) + " leaves the safe area");
        }
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const LayoutElement& a = elements[i];
        // Starting past `i` checks each pair once and never an element against itself.
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const LayoutElement& b = elements[j];
            const bool aMatters = a.kind != LayoutElement::Kind::Picture;
            const bool bMatters = b.kind != LayoutElement::Kind::Picture;
            // Two plain pictures may overlap freely; at least one side must be a text or a
            // control.
            if ((!aMatters && !bMatters) || a.backdrop || b.backdrop || Related(a, b) ||
                !Overlap(a.screen, b.screen)) {
                continue;
            }
            problems.push_back(Describe(a) + " overlaps " + Describe(b));
        }
    }
    return problems;
}

} // namespace platform
