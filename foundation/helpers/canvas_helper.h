// CanvasHelper: placed on a UI canvas, it fits the canvas's direct child named "SafeArea" to the
// screen's safe area (anchors from the safe rectangle over the canvas's pixel rectangle) and
// reports orientation and resolution changes through two static events.
//
// The safe area comes from the platform's screen: on the desktop the whole window, in the
// browser the part of the canvas the page's env(safe-area-inset-*) leaves. Only the first live
// helper polls the screen each frame: on a mobile platform (mobile_platform.h) it watches the
// orientation and the safe area, re-anchoring every helper's "SafeArea" when the safe area's size
// changes; elsewhere it watches the resolution. The statics live per engine.
//
// The two size queries give laid-out sizes in canvas units: the canvas's rectangle, and the first
// "SafeArea" child's rectangle (the canvas's when no helper has one); (0, 0) with no live helper.
// Relies on the platform's canvas, rectangle transforms and screen snapshot.
#pragma once

#include "platform/events/event.h"
#include "platform/input/screen.h"
#include "platform/math/vec2.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/node_script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <vector>

namespace VexmorLibrary::Helpers {

class CanvasHelper : public platform::NodeScript {
    TUFT_SCRIPT(CanvasHelper)
public:
    using ScreenEvent = platform::Event<void()>;

    static constexpr const char* kSafeAreaName = "SafeArea";

    static ScreenEvent& onOrientationChange() { return *s_onOrientationChange; }
    static ScreenEvent& onResolutionChange() { return *s_onResolutionChange; }
    static bool isLandscape() { return *s_isLandscape; }

    static platform::Vec2 GetCanvasSize();
    static platform::Vec2 GetSafeAreaSize();

    // Fits this helper's "SafeArea" child to the screen's safe area; nothing without one.
    void ApplySafeArea();

    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::RectTransform> rectTransform;
    platform::Handle<platform::RectTransform> safeAreaTransform;

    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static void OrientationChanged();
    static void SafeAreaChanged();
    static void ResolutionChanged();
    static const platform::ScreenInfo& Screen();
    static platform::Vec2 SafeAreaSize();
    static bool SameSize(platform::Vec2 a, platform::Vec2 b);
    platform::Vec2 OwnCanvasSize() const;

    static inline platform::EngineLocal<ScreenEvent> s_onOrientationChange;
    static inline platform::EngineLocal<ScreenEvent> s_onResolutionChange;
    static inline platform::EngineLocal<bool> s_isLandscape;
    static inline platform::EngineLocal<std::vector<platform::Handle<CanvasHelper>>> s_helpers;
    static inline platform::EngineLocal<bool> s_screenChangeVarsInitialized;
    static inline platform::EngineLocal<platform::Orientation> s_lastOrientation;
    static inline platform::EngineLocal<platform::Vec2> s_lastResolution;
    static inline platform::EngineLocal<platform::Vec2> s_lastSafeArea;
};

} // namespace VexmorLibrary::Helpers
