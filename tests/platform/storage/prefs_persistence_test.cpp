// Prefs outliving the process that wrote them: one that exits, and one killed right after a write.
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using testing_support::TempFolder;

// Runs `body` in a forked child that leaves with the exit code it returns, skipping the test
// framework's teardown; returns the child's wait status.
template <typename Body>
int RunInChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(PrefsPersistence, ValuesWrittenByAnotherProcessAreRead) {
    TempFolder folder;
    const int status = RunInChild([&] {
        PrefsStore store(folder.Path());
        const bool ok = store.SetInt("coins", 120) && store.SetString("name", "Ada") &&
                        store.SetFloat("volume", 0.75f);
        return ok ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const PrefsStore store(folder.Path());
    EXPECT_EQ(store.GetInt("coins"), 120);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
}

TEST(PrefsPersistence, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    TempFolder folder;
    int written[2];
    int never[2];
    ASSERT_EQ(pipe(written), 0);
    ASSERT_EQ(pipe(never), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(written[0]);
        close(never[1]);
        PrefsStore store(folder.Path());
        store.SetInt("coins", 1);
        store.SetInt("coins", 250);
        store.SetString("last level", "E");
        const char done = 'w';
        if (write(written[1], &done, 1) != 1) {
            _exit(1);
        }
        // Blocks until killed: nothing ever writes to this pipe.
        char unused = 0;
        const ssize_t got = read(never[0], &unused, 1);
        _exit(got == 0 ? 2 : 3);
    }
    close(written[1]);
    close(never[0]);
    char signal = 0;
    ASSERT_EQ(read(written[0], &signal, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(written[0]);
    close(never[1]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const PrefsStore store(folder.Path());
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetString("last level"), "E");
}

// After Save() the saves file alone holds every entry, so copying just prefs.db keeps them.
TEST(PrefsPersistence, SaveLeavesEverythingInTheSavesFileItself) {
    TempFolder folder;
    TempFolder copy;
    PrefsStore store(folder.Path());
    store.SetInt("coins", 7);
    ASSERT_TRUE(store.Save());
    std::filesystem::copy_file(folder.Path() / kPrefsFileName, copy.Path() / kPrefsFileName);
    EXPECT_EQ(PrefsStore(copy.Path()).GetInt("coins"), 7);
}

} // namespace
} // namespace platform
