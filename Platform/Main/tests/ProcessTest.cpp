#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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

// "NAME=value" sets the variable, "NAME" alone removes it.
void Apply(const std::string& entry, std::map<std::string, std::optional<std::string>>& values)
{
    const size_t equals = entry.find('=');
    if (equals == std::string::npos)
        values[entry].reset();
    else
        values[entry.substr(0, equals)] = entry.substr(equals + 1);
}

// The game as a child process with its own home and config folders (no other
// XDG folders) and its standard error in a pipe. The changes to the
// environment apply in order ("NAME=value" or "NAME" to remove it).
class cGameProcess
{
public:
    explicit cGameProcess(const std::string& home, std::vector<std::string> changes = {},
                          std::vector<std::string> arguments = {"-w"})
    {
        changes.insert(changes.begin(),
                       {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "SDL_AUDIODRIVER=dummy"});
        std::map<std::string, std::optional<std::string>> values;
        for (char** entry = environ; *entry; ++entry)
        {
            if (!std::string(*entry).starts_with("XDG_"))
                Apply(*entry, values);
        }
        for (const std::string& change : changes)
            Apply(change, values);
        std::vector<std::string> environment;
        for (const auto& [name, value] : values)
        {
            if (value)
                environment.push_back(name + "=" + *value);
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
        std::vector<char*> argv = {program};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&mPid, program, &actions, nullptr, argv.data(), envp.data()) != 0)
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
    // The instance lock goes with the game.
    EXPECT_FALSE(HasFileEndingIn(home + "/config", "instance.lock"));
    std::filesystem::remove_all(home);
}

// Start-ups that cannot go on end at once with one line that says why.
TEST(GameProcess, EndsWithTheReasonWhenItCannotStart)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    const std::string missingHome = root + "/gone/home";
    const struct
    {
        const char* what;
        std::vector<std::string> changes;
        std::string reason;
        bool needsDisplay;
    } cases[] = {
        {"no display",
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         "Quellmark 4 cannot open a window: no display (DISPLAY is not set)\n",
         false},
        {"a missing home folder",
         {"HOME=" + missingHome, "XDG_CONFIG_HOME"},
         "cannot create ~/.config/Quellmark 4: " + missingHome + " does not exist",
         true},
    };
    const char* display = std::getenv("DISPLAY");
    for (const auto& c : cases)
    {
        if (c.needsDisplay && (!display || !*display))
            continue;
        cGameProcess game(root, c.changes);
        ASSERT_TRUE(game.Started()) << c.what;
        ASSERT_TRUE(game.ReadUntil("", kStartTimeout)) << c.what << game.Output();
        EXPECT_EQ(game.Wait(), 1) << c.what;
        EXPECT_NE(game.Output().find(c.reason), std::string::npos) << c.what << ": " << game.Output();
        EXPECT_EQ(game.Output().find("Another copy"), std::string::npos) << c.what;
    }
    EXPECT_EQ(std::filesystem::exists(root + "/gone"), false);
    std::filesystem::remove_all(root);
}
} // namespace
