// Prefs outliving the process that wrote them: one that exits, one killed right after a write,
// a storm of kills in the middle of writes, and processes racing to open a fresh folder.
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "tests/platform/storage/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// How many kills the storm below deals: TUFT_KILL_STORM_ROUNDS, else 1000 (the suite run by
// CTest, and so CI, deals 100).
int StormRounds() {
    const char* text = std::getenv("TUFT_KILL_STORM_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 1000;
}

// Reads whole ints from `fd` until it closes; the last one, or `last` when none came.
int DrainLast(int fd, int last) {
    int value = 0;
    while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
    }
    return last;
}

// A child writes without pause - a string, then the counter it matches - and reports each
// counter once both writes returned; it is killed after a few reports, so the kill lands in the
// middle of a write. Every round the file must open whole (nothing set aside), hold at least
// every reported counter, and hold the string and counter of at most one write past it.
TEST(PrefsPersistence, AStormOfKillsDuringWritesLosesNothingWritten) {
    TempFolder folder;
    const int rounds = StormRounds();
    int reported = 0;
    for (int round = 0; round < rounds; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(acks[0]);
            PrefsStore store(folder.Path());
            for (int n = store.GetInt("n", 0) + 1;; ++n) {
                if (!store.SetString("s", "v" + std::to_string(n)) || !store.SetInt("n", n) ||
                    write(acks[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                    _exit(1);
                }
            }
        }
        close(acks[1]);
        // A few writes in, varied from round to round; the child is writing the next one.
        const int wanted = 1 + round % 5;
        int value = 0;
        for (int got = 0; got < wanted; ++got) {
            ASSERT_EQ(read(acks[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
                << "round " << round << ": the writer stopped";
            reported = value;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        reported = DrainLast(acks[0], reported);
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        const PrefsStore store(folder.Path());
        const int n = store.GetInt("n", 0);
        ASSERT_GE(n, reported) << "round " << round << ": a reported write was lost";
        ASSERT_LE(n, reported + 1) << "round " << round;
        const std::string s = store.GetString("s");
        ASSERT_TRUE(s == "v" + std::to_string(n) || s == "v" + std::to_string(n + 1))
            << "round " << round << ": counter " << n << " beside string " << s;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind(kPrefsFileName, 0), 0u) << name;
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << "the file was set aside: " << name;
    }
    EXPECT_GE(reported, rounds);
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

// Eight processes open one fresh data folder at the same moment (released together by a pipe) and
// each writes keys of its own: every one finds its saves persistent and nothing is lost. Several
// rounds, each on a new folder, since the race is in creating the file.
TEST(PrefsPersistence, ProcessesRacingOnAFreshFolderLoseNoWrite) {
    constexpr int kProcesses = 8;
    constexpr int kKeys = 25;
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        TempFolder folder;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(gate[1]);
                char released = 0;
                // Blocks until the parent closes its end: every child starts together.
                (void)read(gate[0], &released, 1);
                PrefsStore store(folder.Path());
                if (!store.IsPersistent() || !store.PersistenceProblem().empty()) {
                    _exit(2);
                }
                for (int k = 0; k < kKeys; ++k) {
                    const std::string key = "p" + std::to_string(p) + ".k" + std::to_string(k);
                    if (!store.SetInt(key, p * 1000 + k)) {
                        _exit(3);
                    }
                }
                _exit(0);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);
        for (std::size_t p = 0; p < children.size(); ++p) {
            int status = 0;
            waitpid(children[p], &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ", process " << p << ": "
                << (WIFEXITED(status)
                        ? WEXITSTATUS(status) == 2 ? "saves kept in memory" : "a write failed"
                        : "killed");
        }
        const PrefsStore store(folder.Path());
        int found = 0;
        for (int p = 0; p < kProcesses; ++p) {
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "p" + std::to_string(p) + ".k" + std::to_string(k);
                found += store.GetInt(key, -1) == p * 1000 + k ? 1 : 0;
            }
        }
        EXPECT_EQ(found, kProcesses * kKeys) << "round " << round;
    }
}

} // namespace
} // namespace platform
