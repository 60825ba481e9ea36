// ScreenStep: one entry of the authored menu flow - the screen, the UI step of that screen to
// show, and the scene-side step shown with it (may be none). A plain serializable record.
// Relies on UIScreenType, UIScreenStep and GameScreenStep.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/serialization/field_visitor.h"
#include "ui/game_screen_step.h"
#include "ui/ui_screen_step.h"
#include "ui/ui_screen_type.h"

namespace ui {

struct ScreenStep {
    UIScreenType screenType = UIScreenType::start;
    platform::Handle<UIScreenStep> uiScreenStep;
    platform::Handle<GameScreenStep> gameScreenStep;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "screenType", screenType);
        platform::Field(visitor, "uiScreenStep", uiScreenStep);
        platform::Field(visitor, "gameScreenStep", gameScreenStep);
    }
};

} // namespace ui
