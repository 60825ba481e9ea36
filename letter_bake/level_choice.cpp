// The choice rule documented in level_choice.h. Each level's choice depends on the one before it
// (no repeats), so choices are made from level 0 upward.
#include "letter_bake/level_choice.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tuft::tools {
namespace {

// A fixed mix of the level and the row (splitmix64's finaliser), so choices never depend on a
// generator's state.
std::uint64_t Hash(int level, std::uint64_t row) {
    std::uint64_t z = static_cast<std::uint64_t>(level) * 0x9E3779B97F4A7C15ull + row;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Pick(int level, std::uint64_t row, int count, int previous, bool showNewest) {
    const std::uint64_t h = Hash(level, row);
    int pick = static_cast<int>((h >> 8) % static_cast<std::uint64_t>(count));
    if (showNewest && (h & 3u) != 0) {
        pick = count - 1;
    }
    if (pick == previous && count > 1) {
        pick = (pick + 1 + static_cast<int>((h >> 40) % static_cast<std::uint64_t>(count - 1))) %
               count;
    }
    return pick;
}

// The colours of one run of levels as many as there are colours: every colour once, in an order
// shuffled by the run's number, never starting with the colour the previous run ended on.
std::vector<int> ColourRun(int run, int count, int previousLast) {
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    for (int i = count - 1; i > 0; --i) {
        const auto j = static_cast<int>(Hash(run, 100 + static_cast<std::uint64_t>(i)) %
                                        static_cast<std::uint64_t>(i + 1));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    if (count > 1 && order.front() == previousLast) {
        std::swap(order[0], order[1]);
    }
    return order;
}

} // namespace

LevelChoice ChooseForLevel(const ItemCatalogue& catalogue, int level) {
    if (level < 0) {
        throw std::invalid_argument("level must not be negative, got " + std::to_string(level));
    }
    const int colours = static_cast<int>(catalogue.colours.size());
    LevelChoice choice{-1, -1, -1};
    std::vector<int> colourRun;
    int eyesBefore = catalogue.UnlockedAfter("eyes", 0);
    int mouthsBefore = catalogue.UnlockedAfter("mouths", 0);
    for (int l = 0; l <= level; ++l) {
        const int eyes = catalogue.UnlockedAfter("eyes", l);
        const int mouths = catalogue.UnlockedAfter("mouths", l);
        if (eyes == 0 || mouths == 0) {
            throw std::invalid_argument("no eyes or no mouths are unlocked at level " +
                                        std::to_string(l));
        }
        if (l % colours == 0) {
            colourRun = ColourRun(l / colours, colours, choice.colour);
        }
        choice = {colourRun[static_cast<std::size_t>(l % colours)],
                  Pick(l, 2, eyes, choice.eye, eyes > eyesBefore),
                  Pick(l, 3, mouths, choice.mouth, mouths > mouthsBefore)};
        eyesBefore = eyes;
        mouthsBefore = mouths;
    }
    return choice;
}

} // namespace tuft::tools
