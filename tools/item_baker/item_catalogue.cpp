// The catalogue is small and read once per bake, so it is checked field by field with messages a
// content author can act on rather than left to the JSON library's generic type errors.
#include "tools/item_baker/item_catalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tuft::tools {
namespace {

using Json = nlohmann::json;

// Looks a key up and returns a reference into the document itself, so the result is valid only
// while that document lives. A value that isn't an object is reported as missing the key, which
// lets callers descend without checking each level first. A key present with a null value passes
// here and is left to the caller's type check. The message reads like colours[2]: missing "name".
const Json& Member(const Json& object, const std::string& key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(where + ": missing \"" + key + "\"");
    }
    return object.at(key);
}

// Copies a JSON list of strings, keeping its order and any repeats. An empty list is an error, so
// each list read through here has at least one entry.
std::vector<std::string> Names(const Json& list, const std::string& where) {
    if (!list.is_array() || list.empty()) {
        throw std::runtime_error(where + ": expected a non-empty list of names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            throw std::runtime_error(where + "[" + std::to_string(i) + "]: expected a string");
        }
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

} // namespace

Rgb8 CatalogueColour::Bytes() const {
    Rgb8 bytes{};
    for (std::size_t c = 0; c < 3; ++c) {
        // Clamping comes before the rounding so that the cast cannot wrap: 1.2 becomes 255, not a
        // small number. A channel of 0.5 gives 127.5, which lround takes up to 128. Alpha, the
        // fourth value, is left out.
        bytes[c] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba[c], 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

int ItemCatalogue::RowSize(const std::string& row) const {
    if (row == "eyes") {
        return static_cast<int>(eyes.size());
    }
    if (row == "mouths") {
        return static_cast<int>(mouths.size());
    }
    throw std::invalid_argument("no item row \"" + row + "\"");
}

// Replays the grants one by one, because a full category passes its turn on and that shifts each
// later turn. With 4 eyes, 3 mouths, a fresh count of 2 each and eyes first, three completions go
// to eyes, mouths, eyes, giving 4 and 3; a fourth unlocks nothing.
int ItemCatalogue::UnlockedAfter(const std::string& row, int completions) const {
    if (completions < 0) {
        throw std::invalid_argument("completions must not be negative");
    }
    // Looking the size up first also rejects an unknown row before any counting.
    const int size = RowSize(row);
    std::vector<int> unlocked;
    for (const UnlockCategory& category : unlockOrder) {
        // A fresh count above the row's size is cut to it, so 5 fresh items in a row of 3 start as
        // 3, already full.
        unlocked.push_back(std::min(category.freshCount, RowSize(category.row)));
    }
    const std::size_t count = unlockOrder.size();
    std::size_t next = 0;
    for (int granted = 0; granted < completions; ++granted) {
        // The rotation skips full categories; once all are full a grant unlocks nothing.
        std::size_t tried = 0;
        // At most one full lap is made per grant. With an empty order the loop is not entered and
        // the check below leaves at once, so the modulo by zero is not reached.
        while (tried < count && unlocked[next] >= RowSize(unlockOrder[next].row)) {
            next = (next + 1) % count;
            ++tried;
        }
        if (tried == count) {
            break;
        }
        ++unlocked[next];
        next = (next + 1) % count;
    }
    int total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (unlockOrder[i].row == row) {
            total += unlocked[i];
        }
    }
    // Categories may share a row and each counts up to the whole row by itself, so two at 3 over a
    // row of 4 add up to 6 and are reported as 4.
    return std::min(total, size);
}

ItemCatalogue ParseItemCatalogue(const Json& document) {
    ItemCatalogue catalogue;
    const Json& colours = Member(document, "colours", "catalogue");
    if (!colours.is_array() || colours.empty()) {
        throw std::runtime_error("colours: expected a non-empty list");
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string where = "colours[" + std::to_string(i) + "]";
        CatalogueColour colour;
        const Json& name = Member(colours[i], "name", where);
        const Json& rgba = Member(colours[i], "rgba", where);
        if (!name.is_string()) {
            throw std::runtime_error(where + ".name: expected a string");
        }
        // The array test must come first, as the size and the elements mean nothing otherwise.
        // Whole numbers such as 1 are accepted beside fractions. The range is not checked here;
        // Bytes clamps it later.
        if (!rgba.is_array() || rgba.size() != 4 ||
            !std::all_of(rgba.begin(), rgba.end(), [](const Json& v) { return v.is_number(); })) {
            throw std::runtime_error(where + ".rgba: expected [r, g, b, a]");
        }
        colour.name = name.get<std::string>();
        for (std::size_t c = 0; c < 4; ++c) {
            colour.rgba[c] = rgba[c].get<float>();
        }
        catalogue.colours.push_back(std::move(colour));
    }
    catalogue.eyes = Names(Member(document, "eyes", "catalogue"), "eyes");
    catalogue.mouths = Names(Member(document, "mouths", "catalogue"), "mouths");

    const Json& unlocks = Member(document, "unlocks", "catalogue");
    const std::vector<std::string> order =
        Names(Member(unlocks, "order", "unlocks"), "unlocks.order");
    const Json& categories = Member(unlocks, "categories", "unlocks");
    // The order list drives the reading: its sequence becomes the rotation, each name in it must
    // have an entry, and an entry it does not name is not read.
    for (const std::string& name : order) {
        const std::string where = "unlocks.categories." + name;
        const Json& entry = Member(categories, name, "unlocks.categories");
        UnlockCategory category;
        category.name = name;
        const Json& row = Member(entry, "row", where);
        const Json& key = Member(entry, "playerPrefKey", where);
        const Json& fresh = Member(entry, "freshCount", where);
        // Limiting the row to these two names is what lets UnlockedAfter call RowSize on each
        // parsed category without it throwing.
        if (!row.is_string() || (row != "eyes" && row != "mouths")) {
            throw std::runtime_error(where + ".row: expected \"eyes\" or \"mouths\"");
        }
        if (!key.is_string()) {
            throw std::runtime_error(where + ".playerPrefKey: expected a string");
        }
        // The integer test guards the conversion, so 2.5 or a string is refused before get runs.
        // Zero is valid and means the category starts with nothing unlocked.
        if (!fresh.is_number_integer() || fresh.get<int>() < 0) {
            throw std::runtime_error(where + ".freshCount: expected a count");
        }
        category.row = row.get<std::string>();
        category.playerPrefKey = key.get<std::string>();
        category.freshCount = fresh.get<int>();
        catalogue.unlockOrder.push_back(std::move(category));
    }
    return catalogue;
}

ItemCatalogue ReadItemCatalogue(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open the item catalogue");
    }
    std::stringstream text;
    text << in.rdbuf();
    // Two handlers are needed because the JSON library's exceptions do not derive from
    // std::runtime_error. The open failure above is thrown outside the try, so its path is not
    // added twice.
    try {
        return ParseItemCatalogue(Json::parse(text.str()));
    } catch (const Json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

} // namespace tuft::tools
