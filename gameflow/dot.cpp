// A dot's marks: show an image and pop it in with the tween layer's scale-from.
#include "gameflow/dot.h"

#include "platform/serialization/field_visitor.h"
#include "platform/tween/tweens.h"

namespace gameflow {

void Dot::PopIn(platform::SceneNode& image, Pop& pop) {
    image.SetActive(true);
    if (pop.tween.IsActive()) {
        pop.tween.Kill();
        image.SetLocalScale(pop.restingScale);
    }
    pop.restingScale = image.LocalScale();
    pop.tween = platform::Tweens::ScaleFrom(image, platform::Vec3::Zero, kPopDuration);
}

void Dot::SetDotToInProgress() {
    PopIn(*inProgressImage, m_InProgressPop);
}

void Dot::SetDotToCompleted() {
    PopIn(*completeImage, m_CompletePop);
}

void Dot::ChangeMainColor(platform::Rgba /*_colorTop*/, platform::Rgba /*_colorBottom*/) {}

void Dot::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "completeImage", completeImage);
    platform::Field(visitor, "inProgressImage", inProgressImage);
}

} // namespace gameflow
