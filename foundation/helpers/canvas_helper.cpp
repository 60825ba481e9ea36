// Helpers are kept by handle, so one destroyed without its destroy hook (never created) is
// skipped rather than reached.
#include "foundation/helpers/canvas_helper.h"

#include "foundation/helpers/mobile_platform.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <algorithm>

namespace VexmorLibrary::Helpers {

namespace {

// The first live helper in order of registration acts as leader: it alone watches the screen in
// OnFrame, and GetCanvasSize answers from it. Null when no helper is alive.
CanvasHelper* FirstLive(const std::vector<platform::Handle<CanvasHelper>>& helpers) {
    for (const auto& helper : helpers) {
        if (CanvasHelper* live = helper.Get()) {
            return live;
        }
    }
    return nullptr;
}

} // namespace

const platform::ScreenInfo& CanvasHelper::Screen() {
    return platform::Engine::Current().InputNow().Screen();
}

platform::Vec2 CanvasHelper::SafeAreaSize() {
    const platform::PixelRect& area = Screen().safeArea;
    return {static_cast<float>(area.width), static_cast<float>(area.height)};
}

bool CanvasHelper::SameSize(platform::Vec2 a, platform::Vec2 b) {
    // The limit is on the squared distance, so it allows about 0.00001 pixel. Safe area sizes are
    // whole pixels, so even a change of one pixel counts.
    return (a - b).SqrMagnitude() < 1e-10f;
}

void CanvasHelper::OnCreate() {
    auto& helpers = *s_helpers;
    const platform::Handle<CanvasHelper> self(this);
    // Registering twice would make SafeAreaChanged lay the same helper out twice.
    if (std::find(helpers.begin(), helpers.end(), self) == helpers.end()) {
        helpers.push_back(self);
    }
    canvas = Node().GetScript<platform::Canvas>();
    rectTransform = Node().GetScript<platform::RectTransform>();
    // The child is optional; without it ApplySafeArea does nothing for this helper.
    platform::SceneNode* safeArea = Node().FindChild(kSafeAreaName);
    safeAreaTransform =
        safeArea != nullptr ? safeArea->GetScript<platform::RectTransform>() : nullptr;
    // The first helper records the shared starting values for all. A later one must not overwrite
    // them, or a change that the leader has not yet noticed would be lost.
    if (!*s_screenChangeVarsInitialized) {
        const platform::ScreenInfo& screen = Screen();
        *s_lastOrientation = screen.GetOrientation();
        *s_lastResolution = {static_cast<float>(screen.size.width),
                             static_cast<float>(screen.size.height)};
        *s_lastSafeArea = SafeAreaSize();
        *s_screenChangeVarsInitialized = true;
    }
}

void CanvasHelper::OnBeforeFirstFrame() {
    ApplySafeArea();
}

void CanvasHelper::OnFrame() {
    // One helper polls for all, so a change is announced once rather than once per canvas. When
    // the leader is destroyed, the next live helper takes over.
    if (FirstLive(*s_helpers) != this) {
        return;
    }
    const platform::ScreenInfo& screen = Screen();
    if (IsMobilePlatform()) {
        if (screen.GetOrientation() != *s_lastOrientation) {
            OrientationChanged();
        }
        // Checked apart from the orientation, since OrientationChanged leaves the last safe area
        // alone; both reactions can run in the same frame.
        if (!SameSize(SafeAreaSize(), *s_lastSafeArea)) {
            SafeAreaChanged();
        }
    } else if (static_cast<float>(screen.size.width) != s_lastResolution->x ||
               static_cast<float>(screen.size.height) != s_lastResolution->y) {
        ResolutionChanged();
    }
}

void CanvasHelper::OnDestroyed() {
    auto& helpers = *s_helpers;
    // The handle may read as none by now; compare by the object it was set to.
    const void* self = this;
    helpers.erase(std::remove_if(helpers.begin(), helpers.end(),
                                 [self](const auto& h) { return h.Identity() == self; }),
                  helpers.end());
}

void CanvasHelper::ApplySafeArea() {
    platform::RectTransform* target = safeAreaTransform.Get();
    if (target == nullptr) {
        return;
    }
    // A canvas that fits the safe area already lays its children out in it.
    if (canvas && canvas->FitsSafeArea()) {
        // Stretches the target over its whole parent; applying the safe fractions here too would
        // inset the content twice.
        target->SetAnchorMin({0.0f, 0.0f});
        target->SetAnchorMax({1.0f, 1.0f});
        return;
    }
    const platform::PixelRect& safe = Screen().safeArea;
    const platform::Rect pixels =
        canvas ? canvas->PixelRect()
               : platform::Rect{0.0f, 0.0f, static_cast<float>(Screen().size.width),
                                static_cast<float>(Screen().size.height)};
    const float W = pixels.width;
    const float H = pixels.height;
    // Width and height are divisors below, so a canvas without a size keeps its present anchors.
    if (!(W > 0.0f) || !(H > 0.0f)) {
        return;
    }
    const auto x = static_cast<float>(safe.x);
    const auto y = static_cast<float>(safe.y);
    // Anchors are fractions of the canvas: on 1000 by 2000 pixels, a safe area at (0, 100) sized
    // 1000 by 1800 gives (0, 0.05) to (1, 0.95).
    target->SetAnchorMin({x / W, y / H});
    target->SetAnchorMax(
        {(x + static_cast<float>(safe.width)) / W, (y + static_cast<float>(safe.height)) / H});
}

// The resolution is recorded here as well, because the mobile branch of OnFrame never calls
// ResolutionChanged. All shared values are stored before the event is raised, so listeners read
// the new ones.
void CanvasHelper::OrientationChanged() {
    const platform::ScreenInfo& screen = Screen();
    *s_lastOrientation = screen.GetOrientation();
    *s_lastResolution = {static_cast<float>(screen.size.width),
                         static_cast<float>(screen.size.height)};
    *s_isLandscape = *s_lastOrientation == platform::Orientation::Landscape;
    s_onOrientationChange->Raise();
}

void CanvasHelper::SafeAreaChanged() {
    const platform::Vec2 size = SafeAreaSize();
    // Repeats the caller's test, so a call without a real change lays nothing out again.
    if (SameSize(size, *s_lastSafeArea)) {
        return;
    }
    *s_lastSafeArea = size;
    // A copy: a helper's reaction may add or remove helpers.
    const std::vector<platform::Handle<CanvasHelper>> helpers = *s_helpers;
    for (const auto& helper : helpers) {
        if (CanvasHelper* live = helper.Get()) {
            live->ApplySafeArea();
        }
    }
}

void CanvasHelper::ResolutionChanged() {
    const platform::ScreenInfo& screen = Screen();
    // Whole pixel counts held as floats, so exact comparison is enough. A square screen, such as
    // 1000 by 1000, counts as not landscape.
    const platform::Vec2 resolution{static_cast<float>(screen.size.width),
                                    static_cast<float>(screen.size.height)};
    if (resolution.x == s_lastResolution->x && resolution.y == s_lastResolution->y) {
        return;
    }
    *s_lastResolution = resolution;
    *s_isLandscape = resolution.x > resolution.y;
    s_onResolutionChange->Raise();
}

// Prefers the node's own rectangle, then the canvas's, and gives a zero size when the node has
// neither.
platform::Vec2 CanvasHelper::OwnCanvasSize() const {
    if (const platform::RectTransform* own = rectTransform.Get()) {
        const platform::Rect rect = own->GetRect();
        return {rect.width, rect.height};
    }
    if (const platform::Canvas* own = canvas.Get()) {
        const platform::Rect rect = own->CanvasRect();
        return {rect.width, rect.height};
    }
    return {};
}

platform::Vec2 CanvasHelper::GetCanvasSize() {
    const CanvasHelper* first = FirstLive(*s_helpers);
    return first != nullptr ? first->OwnCanvasSize() : platform::Vec2{};
}

// Takes the first live helper that has a safe area child, which need not be the leader, and falls
// back to the leader's canvas size. The answer is the child's laid-out rectangle, whereas
// SafeAreaSize reads the screen's.
platform::Vec2 CanvasHelper::GetSafeAreaSize() {
    for (const auto& helper : *s_helpers) {
        const CanvasHelper* live = helper.Get();
        if (live != nullptr && live->safeAreaTransform) {
            const platform::Rect rect = live->safeAreaTransform->GetRect();
            return {rect.width, rect.height};
        }
    }
    return GetCanvasSize();
}

} // namespace VexmorLibrary::Helpers
