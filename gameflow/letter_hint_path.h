// LetterHintPath: the felting hint's rub, over the level's own letter: from a point of the letter
// at the upper left of its box, as the screen shows it, to one at the lower right. The points are
// taken among the vertices the shaping works on, so both lie on the letter whatever its shape;
// they are chosen once per level (near a quarter of the box in from its corners, on both of its
// diagonals), placed by the pad's transform and shown where the camera sees them now, taking the
// diagonal that runs down to the right on screen however the pad is turned.
// Relies on the step manager's chosen level (its start mesh and vertex list) and HintPath.
#pragma once

#include "gameflow/hint_path.h"
#include "gameflow/step_manager.h"
#include "platform/scene/scene_node.h"

namespace gameflow {

class LetterHintPath : public HintPath {
    TUFT_SCRIPT(LetterHintPath)
public:
    // The points the rub's ends are taken nearest to, as shares of the letter's box in the mesh's
    // own x and y: one diagonal, then the other.
    static constexpr platform::Vec2 kAims[4] = {
        {0.3f, 0.7f}, {0.7f, 0.3f}, {0.3f, 0.3f}, {0.7f, 0.7f}};

    // --- authored ----------------------------------------------------------------------------
    platform::Handle<StepManager> m_Level;
    // The node whose transform places the level's mesh (the pad).
    platform::Handle<platform::SceneNode> m_Surface;

    std::optional<Ends> ScreenEnds() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // The letter's vertices nearest kAims, in the mesh's own space, for the chosen level; false
    // when the level has no letter vertices.
    bool ChoosePoints();

    int m_ChosenFor = -1;
    bool m_HavePoints = false;
    platform::Vec3 m_Points[4];
};

} // namespace gameflow
