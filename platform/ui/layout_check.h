// The layout rule every screen follows, as a check: the visible UI elements of a scene - texts,
// controls (anything that takes the pointer: buttons, toggles, row items, sticks, sliders) and
// pictures (bars, cards, icons) - each lie inside the screen's safe area, and no text or control
// overlaps another element it does not belong to (its own descendants and ancestors belong to
// it, and so does everything inside the same control: a row item's picture, lock and marks). A
// picture that covers the whole canvas is a backdrop and is exempt. Rectangles are in screen
// pixels; half a pixel of rounding is allowed.
//
// Headless tests collect a scene after each step; the web build can run the same functions on
// the live scene. Relies on the scene tree, rectangle transforms, canvases and graphics.
#pragma once

#include "platform/input/screen.h"
#include "platform/media/sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Scene;
class SceneNode;

struct LayoutElement {
    enum class Kind { Text, Control, Picture };
    const SceneNode* node = nullptr;
    Kind kind = Kind::Picture;
    Rect screen;
    // The outermost control this element is part of (itself for a control); none outside one.
    const SceneNode* owner = nullptr;
    // Covers the whole screen: a backdrop behind the screen's elements.
    bool backdrop = false;
};

// Nodes the check leaves out on purpose (a hint's pointing hand drawn over what it points at).
using LayoutSkip = std::function<bool(const SceneNode&)>;

// The visible elements of every active canvas of `scene`, in tree order.
std::vector<LayoutElement> CollectLayout(const Scene& scene, const LayoutSkip& skip = {});

// One line per broken rule ("Percentage (..) overlaps LevelNumber (..)"); empty when it holds.
std::vector<std::string> LayoutProblems(const std::vector<LayoutElement>& elements,
                                        const PixelRect& safeArea);

} // namespace platform
