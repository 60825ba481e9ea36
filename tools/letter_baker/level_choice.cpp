// The choice rule documented in level_choice.h.
#include "tools/letter_baker/level_choice.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tuft::tools {

LevelChoice ChooseForLevel(int level) {
    if (level < 0) {
        throw std::invalid_argument("level must not be negative, got " + std::to_string(level));
    }
    // Level 10 gives colour 10 % 8 = 2 and face 3; from level 15 the face stays at 5 while the
    // colour keeps cycling.
    const int face = std::min(level / 3, kHighestFaceItem);
    return {level % static_cast<int>(kColourRow.size()), face, face};
}

} // namespace tuft::tools
