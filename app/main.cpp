// The runner `tuft`: hands the command line, the process environment and the standard streams
// to the dispatcher, which picks the command.
#include "app/cli/dispatch.h"
#include "platform/storage/data_folder.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tuft::cli::RunTuft(args, platform::ProcessEnvironment, std::cout, std::cerr);
}
