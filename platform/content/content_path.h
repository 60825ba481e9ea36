// Content paths: how documents name files of the content folder ("meshes/letter_a.gltf"), and the
// optional selector after '#' that picks one of several assets a file holds
// ("meshes/letters.gltf#mesh2", "sprites/heart.png#sprite").
//
// A content path is relative to the content folder, uses '/' between its parts and never leaves
// the folder: absolute paths, "." and ".." parts, empty parts and backslashes are refused, so the
// same text names the same file on every platform and a document cannot reach outside the content.
// Relies on nothing but the standard library.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ContentPath {
    std::string file;     // "meshes/letters.gltf"
    std::string selector; // "mesh2"; empty when none was given
};

// Splits and checks `text`; on refusal returns false with the reason in `error`.
bool ParseContentPath(std::string_view text, ContentPath& out, std::string& error);

// The content path of `relative` (a URI inside a file, "../buffers/a.bin") seen from the folder
// of the content file `from`; false with the reason when it leaves the content folder.
bool ResolveRelativePath(std::string_view from, std::string_view relative, std::string& out,
                         std::string& error);

// The first part of a file's path ("meshes" for "meshes/a.gltf"); empty for a file at the top.
std::string_view TopFolderOf(std::string_view file);

// The extension in lower case, without the dot ("gltf"); empty when there is none.
std::string ExtensionOf(std::string_view file);

// The file name without its folders and its last extension ("a" for "meshes/a.gltf").
std::string StemOf(std::string_view file);

} // namespace platform
