/*
 * Checks a whole content folder in an engine of its own and gathers the findings in one
 * ContentChecker. The scenes of the build list come first, then the asset folders, the level
 * folder and the remaining documents; problems found in one part do not keep the next from being
 * checked. At the end the collected lines are printed and their number decides the exit code.
 */
#include "app/cli/check_content_command.h"

#include "app/cli/build_list.h"
#include "app/cli/content_documents_check.h"
#include "app/cli/game_scene_rules.h"
#include "app/cli/level_folder_check.h"
#include "app/register_game_scripts.h"
#include "platform/content/content_check.h"
#include "platform/content/content_library.h"

#include <filesystem>
#include <system_error>

namespace tuft::cli {

const std::string_view kCheckContentUsage =
    "  check-content [DIR]\n"
    "                   load every scene, template, data asset, material, mesh, sprite and\n"
    "                   font of the content folder (DIR, else --content), its level table\n"
    "                   and letter records, its input timelines and item catalogue, check\n"
    "                   that each level's eyes and mouth are unlocked by the time it is\n"
    "                   played and that every menu flow goes on after its end screen, and\n"
    "                   print one line per problem (a broken file once, with what uses\n"
    "                   it); exit 1 when there is any\n";

int RunCheckContentCommand(const CommandContext& context) {
    const std::vector<std::string>& args = context.arguments;
    if (args.size() > 1) {
        return ReportError(context.err, "check-content: give at most one content folder");
    }
    // A lone "-" passes on to the folder test, while "-x" is refused as an option.
    if (!args.empty() && args[0].size() > 1 && args[0][0] == '-') {
        return ReportError(context.err, "check-content: unknown option \"" + args[0] + "\"");
    }
    const std::string dir = args.empty() ? context.options.contentDir : args[0];
    // With an error code the test does not throw; a path that cannot be looked up counts as not
    // being a folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return ReportError(context.err, "check-content: " + dir + " is not a folder");
    }

    // A fresh engine of the game's own script types; its scenes are never loaded, so no script
    // runs and the console stays quiet.
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    // The types have to be registered before the checker builds anything, since the documents
    // refer to them.
    RegisterGameScripts(engine.Scripts());
    RegisterGameDataAssets(platform::ContentLibrary::Of(engine).DataAssetTypes());
    platform::ContentChecker checker(engine, dir);

    std::string error;
    // An unusable list becomes one problem line in the else branch, and the checks after it still
    // run.
    if (auto scenes = ReadBuildListDocuments(dir, error)) {
        for (std::size_t i = 0; i < scenes->size(); ++i) {
            const BuildListDocument& scene = (*scenes)[i];
            // The game's own rules between the scripts of a scene, once it builds.
            const auto gameRules = [&scene](const platform::Scene& built) {
                return CheckGameSceneRules(built, scene.document);
            };
            checker.CheckScene({scene.name, platform::ContentSceneBuilder(dir, scene.document)},
                               static_cast<int>(i), gameRules);
        }
    } else {
        checker.AddProblem(error);
    }
    checker.CheckAssetFolders();
    // Counts the files read outside the checker. The level check and the document check both add
    // to it, and the summary adds it to the checker's own count: 40 and 12 print as "52 scenes and
    // files checked".
    std::size_t levelFiles = 0;
    for (std::string& problem :
         CheckLevelFolder(platform::ContentLibrary::Of(engine), dir, levelFiles)) {
        checker.AddProblem(std::move(problem));
    }

    for (std::string& problem : CheckContentDocuments(dir, levelFiles)) {
        checker.AddProblem(std::move(problem));
    }

    for (const std::string& problem : checker.Problems()) {
        context.out << problem << '\n';
    }
    // Taken after the last check has added its lines, so the summary and the exit code agree with
    // what was printed.
    const std::size_t count = checker.Problems().size();
    context.err << "tuft check-content: " << checker.CheckedCount() + levelFiles
                << " scenes and files checked, "
                << (count == 0 ? std::string("no problems")
                               : std::to_string(count) + (count == 1 ? " problem" : " problems"))
                << '\n';
    return count == 0 ? kExitOk : 1;
}

} // namespace tuft::cli
