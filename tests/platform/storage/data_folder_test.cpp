// The data folder: the order it is chosen in, and creating it.
#include "platform/storage/data_folder.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

// Checks how the data folder is picked and then created. ChooseDataFolder is run over a table of
// options and environments, with a lookup function that reads the case's own map, so the real
// environment plays no part. CreateDataFolder is run on real paths inside a temporary folder, once
// for missing parents and an existing folder and once with a file in the way.
struct ChoiceCase {
    const char* name;
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    std::string expected; // empty: an error is expected
};

TEST(ChooseDataFolder, FollowsOptionThenVariableThenXdgThenHome) {
    // With all variables set at once, the cases can take away one source after another and see the
    // next in line win.
    const std::map<std::string, std::string> all{
        {"TUFT_DATA_DIR", "/env/saves"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};
    const ChoiceCase cases[] = {
        {"option wins", "my saves", all, "my saves"},
        {"variable next", std::nullopt, all, "/env/saves"},
        {"xdg next",
         std::nullopt,
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
         "/xdg/tuftlings"},
        {"home last", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/tuftlings"},
        {"empty variable is unset",
         std::nullopt,
         {{"TUFT_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/tuftlings"},
        {"relative xdg is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/tuftlings"},
        {"empty option is an error", "", all, ""},
        {"nothing to go by is an error", std::nullopt, {}, ""},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            const auto it = c.environment.find(std::string(name));
            // An absent variable gives no value, while one set to "" gives an empty string. The
            // case with empty variables depends on this difference to show that both are passed
            // over alike.
            if (it == c.environment.end()) {
                return std::nullopt;
            }
            return it->second;
        };
        const DataFolderResult result = ChooseDataFolder(c.option, lookup);
        if (c.expected.empty()) {
            EXPECT_FALSE(result.Ok());
            // The error has to fit on one line.
            EXPECT_EQ(result.error.find('\n'), std::string::npos);
        } else {
            EXPECT_TRUE(result.Ok()) << result.error;
            EXPECT_EQ(result.path, std::filesystem::path(c.expected));
        }
    }
}

TEST(CreateDataFolder, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    TempFolder temp;
    // None of a, b and saves exists yet, so all three levels have to be made in one call.
    const std::filesystem::path nested = temp.Path() / "a" / "b" / "saves";
    EXPECT_TRUE(CreateDataFolder(nested).Ok());
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // The second call finds the folder already there, which must count as success and return the
    // same path.
    const DataFolderResult again = CreateDataFolder(nested);
    EXPECT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(again.path, nested);
}

TEST(CreateDataFolder, RefusesAFileInTheWay) {
    TempFolder temp;
    WriteBytes(temp.Path() / "file", "not a folder");
    // The first path is itself a file; the second has that file as its parent, so no folder can be
    // made below it.
    const std::filesystem::path cases[] = {temp.Path() / "file", temp.Path() / "file" / "below"};
    for (const std::filesystem::path& path : cases) {
        SCOPED_TRACE(path.string());
        const DataFolderResult result = CreateDataFolder(path);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    }
    // Neither refused call may have replaced or removed the file.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.Path() / "file"));
}

} // namespace
} // namespace platform
