// `tuft check-content [DIR]`: loads every document and asset of a content folder in a fresh
// engine, headless and without running any script, and prints one line per problem:
//
//     scenes/game.json: Game/Letter: MeshHolder.sharedMesh: meshes/a.gltf: no such file
//
// What is checked: every scene of the build list (through the same builders `tuft run` uses) and
// every file under templates/, resources/, materials/, meshes/, sprites/ and fonts/. Each is
// loaded on its own, so one broken file hides no other problem. DIR defaults to --content.
//
// Exit codes: 0 when the content is clean, 1 when any problem was found, 2 for bad arguments or
// a DIR that is not a folder. The problem lines go to stdout, a one-line summary to stderr.
#pragma once

#include "app/cli/command.h"

#include <string_view>

namespace tuft::cli {

extern const std::string_view kCheckContentUsage;

int RunCheckContentCommand(const CommandContext& context);

} // namespace tuft::cli
