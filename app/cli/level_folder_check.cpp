/*
 * Checks that the level table and the letter records can be read as the game's types and agree
 * with each other. CheckLevelFolder gets the table's records by level from CheckTable, then reads
 * each letter file, compares its record with the table's and notes its level. A last pass names
 * the table's levels that no letter file claimed. An unusable table leaves the map empty, which
 * switches the comparisons off while the letter files are still checked on their own.
 */
#include "app/cli/level_folder_check.h"

#include "gameflow/mesh_level_dict.h"
#include "platform/content/content_file.h"
#include "platform/serialization/json_form.h"
#include "platform/serialization/json_value_codec.h"
#include "platform/serialization/scene_document_format.h"
#include "platform/serialization/type_desc.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

namespace tuft::cli {

namespace {

namespace doc = platform::scene_document;
using platform::Json;

constexpr const char* kTableFile = "levels/level_table.json";
constexpr const char* kLettersFolder = "levels/letters";

// Asset references as the scene documents spell them, resolved through the content library.
class AssetReferences final : public platform::ReferenceCodec {
public:
    explicit AssetReferences(platform::ContentLibrary& library) : m_library(library) {}

    Json Write(const platform::EngineObject* /*target*/,
               const platform::TypeDesc& /*type*/) override {
        return nullptr; // only read
    }

    // Null is a valid, empty reference. A path is looked up as the type the field asks for, and
    // any other form is refused with a reason.
    platform::ReferenceReading Read(const Json& value, const platform::TypeDesc& type) override {
        if (value.is_null()) {
            return platform::ReferenceReading::Set(nullptr, "null");
        }
        if (const std::string* path = doc::AssetPathOf(value)) {
            return m_library.FindAsset(*path, type);
        }
        return platform::ReferenceReading::Refuse(R"(expected {"asset": path} or null)");
    }

private:
    // Not owned; the library has to outlive this codec, which ReadAs makes anew for each read.
    platform::ContentLibrary& m_library;
};

// `file` of the content folder `root`, read as the game reads content files.
std::optional<Json> ReadJson(const std::filesystem::path& root, const std::string& file,
                             std::string& error) {
    // The error carries no file name of its own making here, whether reading or parsing failed;
    // the callers put the name in front.
    const std::optional<std::string> text = platform::ReadContentText(root, file, error);
    if (!text) {
        return std::nullopt;
    }
    Json json;
    if (const platform::ReadResult parsed = platform::ParseJson(*text, json); !parsed) {
        error = parsed.error;
        return std::nullopt;
    }
    return json;
}

// Reads `json` as a T the way the game reads its scene fields; the reason when it cannot.
template <class T>
std::optional<std::string> ReadAs(platform::ContentLibrary& library, const Json& json, T& out,
                                  std::string path) {
    AssetReferences references(library);
    try {
        platform::ReadValue(platform::DescribeType<T>(), &out, json, doc::FieldEncoding(references),
                            path);
    } catch (const platform::FieldError& e) {
        // The path tells which field failed and goes before the reason; when it is empty the
        // reason stands alone.
        return e.Path().empty() ? e.Reason() : e.Path() + ": " + e.Reason();
    }
    return std::nullopt;
}

// The table's records by level, or the problems that keep it from being one.
std::map<int, Json> CheckTable(platform::ContentLibrary& library, const Json& table,
                               std::vector<std::string>& problems) {
    const std::string prefix = std::string(kTableFile) + ": ";
    gameflow::MeshLevelDict read;
    if (const std::optional<std::string> error = ReadAs(library, table, read, "")) {
        problems.push_back(prefix + *error);
        return {};
    }
    if (read.keyData.empty()) {
        problems.push_back(prefix + "no levels");
        return {};
    }
    // The loop below uses one index for both arrays, so their lengths must match before it starts.
    if (read.keyData.size() != read.valueData.size()) {
        problems.push_back(prefix + "keyData has " + std::to_string(read.keyData.size()) +
                           " levels, valueData " + std::to_string(read.valueData.size()));
        return {};
    }
    std::map<int, Json> records;
    for (std::size_t i = 0; i < read.keyData.size(); ++i) {
        const int level = read.keyData[i];
        // With n keys, each within 0 to n-1 and none repeated, every level from 0 up is there
        // exactly once, in whatever order. Keys 2, 0, 1 pass; 0, 1, 3 fails because 3 is outside 0
        // to 2, and 0, 1, 1 fails on the repeat. The map keeps the JSON as written, not the value
        // read from it, so that the letter records can be compared with it.
        if (level < 0 || static_cast<std::size_t>(level) >= read.keyData.size() ||
            !records.emplace(level, table["valueData"][i]).second) {
            problems.push_back(prefix + "keyData[" + std::to_string(i) + "]: level " +
                               std::to_string(level) + " is repeated or outside 0 to " +
                               std::to_string(read.keyData.size() - 1));
            return {};
        }
    }
    return records;
}

} // namespace

std::vector<std::string> CheckLevelFolder(platform::ContentLibrary& library,
                                          const std::filesystem::path& root, std::size_t& checked) {
    std::vector<std::string> problems;
    std::error_code ec;
    // Content without a levels folder is accepted, and nothing is counted for it.
    if (!std::filesystem::is_directory(root / "levels", ec)) {
        return problems;
    }
    ++checked;
    std::string error;
    std::map<int, Json> records;
    if (const std::optional<Json> table = ReadJson(root, kTableFile, error)) {
        records = CheckTable(library, *table, problems);
    } else {
        problems.push_back(std::string(kTableFile) + ": " + error);
    }

    std::vector<std::string> letters;
    // A missing letters folder just gives an empty list here; the last pass then reports each
    // level of the table as having no letter record.
    for (auto it = std::filesystem::directory_iterator(root / kLettersFolder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") {
            letters.push_back(std::string(kLettersFolder) + "/" + it->path().filename().string());
        }
    }
    std::sort(letters.begin(), letters.end());
    std::map<int, std::string> recorded;
    for (const std::string& file : letters) {
        ++checked;
        const std::string name = file + ": ";
        const std::optional<Json> letter = ReadJson(root, file, error);
        if (!letter) {
            problems.push_back(name + error);
            continue;
        }
        const auto level = letter->find("level");
        const auto record = letter->find("record");
        // The level is looked into only once it is known to be present. The letter only has to
        // exist; its value is not examined.
        if (!letter->is_object() || level == letter->end() || !level->is_number_integer() ||
            record == letter->end() || !letter->contains("letter")) {
            problems.push_back(name + R"(expected {"level": N, "letter": "A", "record": {...}})");
            continue;
        }
        const int number = level->get<int>();
        // Noted before the record is read, so a letter with a broken record gets a line about that
        // and not a second one saying its level has no letter.
        recorded.emplace(number, name);
        gameflow::MeshLevel read;
        if (const std::optional<std::string> bad = ReadAs(library, *record, read, "record")) {
            problems.push_back(name + *bad);
            continue;
        }
        const auto inTable = records.find(number);
        // With a table of levels 0 to 2, a letter of level 5 is a problem, and so is one of level
        // 1 whose record differs. The JSON itself is compared, so a field written out in one and
        // left out in the other counts as a difference. The test for an empty map keeps a broken
        // table from being reported again for each letter.
        if (!records.empty() && (inTable == records.end() || inTable->second != *record)) {
            problems.push_back(name + "its record is not the level table's record of level " +
                               std::to_string(number) + " (bake the letters again)");
        }
    }
    // A letter file refused before its level was noted does not count here, so its level can be
    // named as well as the file.
    for (const auto& [number, record] : records) {
        if (recorded.find(number) == recorded.end()) {
            problems.push_back(std::string(kTableFile) + ": level " + std::to_string(number) +
                               " has no letter record in " + kLettersFolder);
        }
    }
    return problems;
}

} // namespace tuft::cli
