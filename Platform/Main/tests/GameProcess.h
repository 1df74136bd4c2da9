#pragma once
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

using GameClock = std::chrono::steady_clock;
// The sanitizer build starts slowly; a blocking alert never gets there.
constexpr auto kGameStartTimeout = std::chrono::seconds(60);
constexpr auto kGameEndTimeout = std::chrono::seconds(20);

// A new empty folder for one game's home; empty when none could be made.
inline std::string MakeGameHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The first file found below folder whose path ends so; empty when none.
inline std::filesystem::path FileEndingIn(const std::filesystem::path& folder, const std::string& ending)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().string().ends_with(ending))
            return entry.path();
    return {};
}

inline bool HasFileEndingIn(const std::filesystem::path& folder, const std::string& ending)
{
    return !FileEndingIn(folder, ending).empty();
}

// The game as a child process with its own home and config folders (no
// other XDG folders) and its standard error in a pipe. The environment
// changes apply in order after those: "NAME=value" sets, "NAME" removes.
class cGameProcess
{
public:
    // The program with "-w" (unless it is to start as a player's plain start
    // does, in full screen) and the arguments given.
    cGameProcess(const std::string& program, const std::string& home,
                 const std::vector<std::string>& arguments, std::vector<std::string> changes = {},
                 bool windowed = true)
    {
        changes.insert(changes.begin(),
                       {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "SDL_AUDIODRIVER=dummy"});
        std::map<std::string, std::optional<std::string>> values;
        for (char** entry = environ; *entry; ++entry)
            if (!std::string(*entry).starts_with("XDG_"))
                Apply(*entry, values);
        for (const std::string& change : changes)
            Apply(change, values);
        std::vector<std::string> environment;
        for (const auto& [name, value] : values)
            if (value)
                environment.push_back(name + "=" + *value);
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
        std::vector<std::string> words = {program};
        if (windowed)
            words.push_back("-w");
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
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
    pid_t Pid() const { return mPid; }

    // Reads the output until it holds the text (or, for an empty text, until
    // the process closes it); false when the time runs out first.
    bool ReadUntil(const std::string& text, GameClock::duration timeout)
    {
        const auto deadline = GameClock::now() + timeout;
        while (text.empty() || mText.find(text) == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - GameClock::now());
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
    static void Apply(const std::string& entry, std::map<std::string, std::optional<std::string>>& values)
    {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos)
            values[entry].reset();
        else
            values[entry.substr(0, equals)] = entry.substr(equals + 1);
    }

    pid_t mPid = -1;
    int mOutput = -1;
    std::string mText;
};
