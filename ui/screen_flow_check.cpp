/*
 * Walks a scene's nodes from each root down and collects one line of text per flow problem.
 * CheckScreenFlow owns the list and CheckSubtree appends to it while it recurses, so a parent's
 * problems come before its children's. An empty result means that no problem was found.
 */
#include "ui/screen_flow_check.h"

#include "platform/scene/scene_node.h"
#include "ui/screen_step_manager.h"

namespace ui {
namespace {

void CheckSubtree(const platform::SceneNode& node, std::string_view document,
                  std::vector<std::string>& problems) {
    for (const ScreenStepManager* flow : node.GetScripts<ScreenStepManager>()) {
        const std::string where = std::string(document) + ": " + node.Path() + "/" +
                                  std::string(flow->TypeName()) + ": screenSteps: ";
        const std::vector<ScreenStep>& entries = flow->screenSteps;
        if (entries.empty()) {
            problems.push_back(where + "the flow has no entries, so it has nothing to show");
            continue;
        }
        // The list is not empty here, so the subtraction cannot wrap; six entries give 5. Only the
        // last entry needs the test, because an earlier one has an entry after it.
        const std::size_t last = entries.size() - 1;
        if (entries[last].screenType == UIScreenType::end) {
            problems.push_back(where + "entry " + std::to_string(last) +
                               " shows the end screen and is the last entry: while items are "
                               "still locked the end screen moves on by itself after 2 s, and no "
                               "entry follows it");
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        CheckSubtree(node.Child(i), document, problems);
    }
}

} // namespace

std::vector<std::string> CheckScreenFlow(const platform::Scene& scene, std::string_view document) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        CheckSubtree(scene.Root(i), document, problems);
    }
    return problems;
}

} // namespace ui
