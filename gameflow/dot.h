// Dot: one step dot of the progress display, two images (in progress, completed). Marking a dot
// shows one image and pops it in with a scale tween from zero; neither mark hides the other image.
// A mark that arrives while the same image is still popping in starts again from the scale the
// first pop was heading for, so an image never stays shrunk. Relies on the tween layer.
#pragma once

#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/tween_handle.h"

namespace gameflow {

class Dot : public platform::NodeScript {
    TUFT_SCRIPT(Dot)
public:
    static constexpr float kPopDuration = 0.25f;

    platform::Handle<platform::SceneNode> completeImage;
    platform::Handle<platform::SceneNode> inProgressImage;

    // Activates inProgressImage, then scales it from (0, 0, 0) to its current scale over 0.25 s.
    void SetDotToInProgress();
    // The same with completeImage.
    void SetDotToCompleted();
    // Dots ignore colours.
    void ChangeMainColor(platform::Rgba _colorTop, platform::Rgba _colorBottom);

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // One image's pop: its tween and the scale it ends at.
    struct Pop {
        platform::TweenHandle tween;
        platform::Vec3 restingScale{1.0f, 1.0f, 1.0f};
    };
    static void PopIn(platform::SceneNode& image, Pop& pop);

    Pop m_CompletePop;
    Pop m_InProgressPop;
};

} // namespace gameflow
