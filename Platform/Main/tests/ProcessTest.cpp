#include "Platform/Tools/cSingleInstanceLock.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;
// The sanitizer build starts slowly; a blocking alert never gets there.
constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kEndTimeout = std::chrono::seconds(20);

// The game as a child process with its own home and config folders and its
// standard error in a pipe.
class cGameProcess
{
public:
    explicit cGameProcess(const std::string& home)
    {
        std::vector<std::string> environment = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                                "SDL_AUDIODRIVER=dummy"};
        for (char** entry = environ; *entry; ++entry)
        {
            const std::string variable(*entry);
            if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_") &&
                !variable.starts_with("SDL_AUDIODRIVER="))
                environment.push_back(variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        char program[] = QM_GAME_EXECUTABLE;
        char windowed[] = "-w";
        char* argv[] = {program, windowed, nullptr};
        if (posix_spawn(&mPid, program, &actions, nullptr, argv, envp.data()) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        mOutput = pipeEnds[0];
    }
    ~cGameProcess()
    {
        if (mPid > 0)
        {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        if (mOutput >= 0)
            close(mOutput);
    }

    bool Started() const { return mPid > 0; }

    // Reads the output until it holds the text (or, for an empty text, until
    // the process closes it); false when the time runs out first.
    bool ReadUntil(const std::string& text, Clock::duration timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (text.empty() || mText.find(text) == std::string::npos)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd entry{mOutput, POLLIN, 0};
            if (left.count() <= 0 || poll(&entry, 1, int(left.count())) <= 0)
                return false;
            char buffer[4096];
            const ssize_t got = read(mOutput, buffer, sizeof buffer);
            if (got <= 0)
                return text.empty();
            mText.append(buffer, size_t(got));
        }
        return true;
    }

    void Signal(int signal) { kill(mPid, signal); }

    // The exit status, or -1 when the process did not exit normally.
    int Wait()
    {
        int status = 0;
        const pid_t pid = std::exchange(mPid, -1);
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    const std::string& Output() const { return mText; }

private:
    pid_t mPid = -1;
    int mOutput = -1;
    std::string mText;
};

bool HasFileEndingIn(const std::filesystem::path& folder, const std::string& ending)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().string().ends_with(ending))
            return true;
    return false;
}

TEST(GameProcess, RunsItsMainLoopUntilQuitAndEndsCleanly)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string home = pattern;

    {
        cGameProcess game(home);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReadUntil("The main loop runs.", kStartTimeout)) << game.Output();
        // SDL turns the signal into its quit event.
        game.Signal(SIGTERM);
        ASSERT_TRUE(game.ReadUntil("", kEndTimeout)) << game.Output();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_NE(game.Output().find("Quellmark 4 ends with status 0."), std::string::npos) << game.Output();
    }
    EXPECT_TRUE(HasFileEndingIn(home + "/config", "preferences"));
    EXPECT_TRUE(HasFileEndingIn(home, ".cfg"));
    std::filesystem::remove_all(home);
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(GameProcess, ASecondCopyEndsQuietlyWithStatusZero)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string home = pattern;

    {
        // The first copy's lock, where the game looks for it.
        ScopedEnvironment environment;
        environment.Set("HOME", home.c_str());
        environment.Set("XDG_CONFIG_HOME", (home + "/config").c_str());
        cSingleInstanceLock running;
        ASSERT_TRUE(running.TryLock());

        cGameProcess game(home);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReadUntil("", kStartTimeout)) << game.Output();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_EQ(Occurrences(game.Output(), "Another copy of the game is running"), 1u) << game.Output();
        EXPECT_EQ(game.Output().find("cannot start"), std::string::npos) << game.Output();
    }
    std::filesystem::remove_all(home);
}
} // namespace
