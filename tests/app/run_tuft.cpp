// Running `tuft` as a child: output goes to files, which cannot fill up and block like pipes.
#include "tests/app/run_tuft.h"

#include "tests/platform/storage/temp_folder.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tuft::testing_support {

// Forks a child that points its standard output and error at two files in `scratch` and then
// executes the binary, while the parent waits and reads the files back. A failed fork or wait
// returns the default result, exit code -1.
TuftRun RunTuftBinary(const std::vector<std::string>& args,
                      const std::vector<std::string>& environment,
                      const std::filesystem::path& scratch) {
    const std::string outPath = (scratch / "tuft.stdout").string();
    const std::string errPath = (scratch / "tuft.stderr").string();
    const std::string binary = TUFT_BINARY;

    // The arrays only borrow the strings' characters and need a closing null. They are built
    // before the fork, leaving the child nothing but system calls.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // 126 means the redirection failed, 127 below that the binary could not be executed.
        // `_exit` skips the exit handlers and buffered output copied from the parent.
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
            _exit(126);
        }
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    TuftRun run;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return run;
    }
    // A child killed by signal 9 gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = platform::testing_support::ReadBytes(outPath);
    run.err = platform::testing_support::ReadBytes(errPath);
    return run;
}

// "a\nb" and "a\nb\n" both give 2, an empty text 0.
std::size_t LineCount(const std::string& text) {
    const auto newlines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return newlines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace tuft::testing_support
