// Runs the built `tuft` binary as a child process (fork and exec) and collects what it did.
//
// The child gets exactly the environment given, nothing inherited, so that no test reads or
// writes the saves of whoever runs the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tuft::testing_support {

struct TuftRun {
    int exitCode = -1; // 128 + signal when the child was killed
    std::string out;
    std::string err;
};

// `scratch` is a folder the captured output may be written to.
TuftRun RunTuftBinary(const std::vector<std::string>& args,
                      const std::vector<std::string>& environment,
                      const std::filesystem::path& scratch);

// How many lines a text has (a last line without a newline counts).
std::size_t LineCount(const std::string& text);

} // namespace tuft::testing_support
