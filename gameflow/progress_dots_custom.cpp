// Dots by step index; an index outside the list is refused with the engine's
// index-out-of-range error rather than read past the end.
#include "gameflow/progress_dots_custom.h"

#include "gameflow/game_manager.h"
#include "platform/core/errors.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace gameflow {

// Read from the game manager on each call, with no copy kept here, so the dots follow the step as
// it stands at that moment.
int ProgressDotsCustom::m_iCurrentStep() const {
    return GameManager::Instance()->Step;
}

// With 4 dots, 0 to 3 pass, while -1 and 4 throw; the latter reads "dot 4 of 4". An empty list
// refuses every index.
Dot& ProgressDotsCustom::DotAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= listDots.size()) {
        throw platform::IndexOutOfRangeError("dot " + std::to_string(index) + " of " +
                                             std::to_string(listDots.size()));
    }
    return *listDots[static_cast<std::size_t>(index)];
}

void ProgressDotsCustom::SetStepInProgress(int _stepIndex) {
    DotAt(_stepIndex).SetDotToInProgress();
}

void ProgressDotsCustom::SetStepCompleted(int _stepIndex) {
    DotAt(_stepIndex).SetDotToCompleted();
}

void ProgressDotsCustom::StartCurrentStep() {
    DotAt(m_iCurrentStep()).SetDotToInProgress();
}

// Must run before the game manager's step advances; afterwards it would mark the next step's dot
// instead of the finished one.
void ProgressDotsCustom::CompleteCurrentStep() {
    DotAt(m_iCurrentStep()).SetDotToCompleted();
}

void ProgressDotsCustom::InitProgressDots() {}

void ProgressDotsCustom::ChangeMainColor(platform::Rgba /*_colorTop*/,
                                         platform::Rgba /*_colorBottom*/) {}

void ProgressDotsCustom::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "listDots", listDots);
}

} // namespace gameflow
