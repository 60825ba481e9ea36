/*
 * Builds the list of plays for a step with a switch on its index. Each case adds at least one
 * play, and the caller owns the result. Where a row offers a choice, the item index comes from the
 * level data, so two levels differ only in those indexes.
 */
#include "app/autoplay/level_plan.h"

#include "app/autoplay/choose_item_play.h"
#include "app/autoplay/debug_key_play.h"
#include "app/autoplay/felt_play.h"
#include "app/autoplay/place_pieces_play.h"
#include "app/autoplay/trim_play.h"
#include "app/autoplay/validate_play.h"
#include "gameflow/mesh_level.h"

namespace tuft::autoplay {

StepPlays PlanStep(int step, const gameflow::MeshLevel& level) {
    StepPlays plays;
    switch (step) {
    case kFeltStep:
        // The reference picture shows the colour; a player picks it before felting.
        plays.push_back(
            std::make_unique<ChooseItemPlay>(ChooseItemPlay::Row::Color, level.CorrectColor));
        plays.push_back(std::make_unique<FeltPlay>());
        break;
    case kTrimStep:
        plays.push_back(std::make_unique<TrimPlay>());
        break;
    case kEyesStep:
        plays.push_back(
            std::make_unique<ChooseItemPlay>(ChooseItemPlay::Row::Eyes, level.CorrectEye));
        // Validating comes after the choice in the list, so the item is picked before the button
        // is pressed.
        plays.push_back(std::make_unique<ValidatePlay>());
        break;
    case kMouthStep:
        plays.push_back(
            std::make_unique<ChooseItemPlay>(ChooseItemPlay::Row::Mouth, level.CorrectMouth));
        plays.push_back(std::make_unique<ValidatePlay>());
        break;
    case kDecorateStep:
        plays.push_back(std::make_unique<PlacePiecesPlay>());
        break;
    default:
        // Any other index lands here, negative ones included.
        plays.push_back(std::make_unique<DebugKeyPlay>());
        break;
    }
    return plays;
}

} // namespace tuft::autoplay
