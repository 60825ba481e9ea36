// Checking a command's --scene against the session's build list before the command runs: a
// number past the list is a bad argument like any other (exit 2), while a scene in the list that
// then fails to load is the content's fault and is reported by the command itself.
// Relies on the engine's build list.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace tuft::cli {

// Empty when `scene` is in `engine`'s build list; else the error line, led by `command`.
std::string CheckSceneNumber(std::string_view command, const platform::Engine& engine, int scene);

} // namespace tuft::cli
