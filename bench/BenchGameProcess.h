#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "Platform/Tools/MacDisplay.h"
#include "VQM000App/App/cVQMApp.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// The game started inside the benchmark program, as the process entry starts
// it but without its loop. The game starts once per process: a benchmark
// that needs a game set up its own way runs in a process of its own, this
// program started again for it alone.
namespace BenchGameProcess
{
// A home of its own, so that a game running beside the benchmark (whose
// instance lock would end this start) and the benchmark's preferences do not
// meet.
inline void UseOwnHomeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
}

// The framework of the game started with the command line of the first call;
// null when it did not start. Needs a display.
inline cHBFramework* StartedGame(const std::string& commandLine)
{
    static cHBFramework* sFramework = [&commandLine]() -> cHBFramework*
    {
        UseOwnHomeFolder();
        if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || MacDisplay::Initialize() != 0)
            return nullptr;
        auto* framework = new cHBFramework;
        auto* app = new cVQMApp;
        app->AddRef();
        cHBFramework::sSetFrameWork(framework);
        cHBFramework::sSetApplication(app);
        return cHBFramework::sInit(cJXCmdLine(commandLine.c_str()), false) ? framework : nullptr;
    }();
    return sFramework;
}

inline double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// This program run again for one benchmark, with variable=value in its
// environment; the JSON it wrote, or empty when it could not run.
inline std::string RunAlone(const std::string& benchmark, const std::string& variable,
                            const std::string& value)
{
    std::string outputPath = (std::filesystem::temp_directory_path() / "qm-bench-alone-XXXXXX").string();
    const int outputFile = mkstemp(outputPath.data());
    if (outputFile < 0)
        return {};
    close(outputFile);
    std::vector<std::string> words = {"/proc/self/exe", "--benchmark_filter=^" + benchmark + "(/|$)",
                                      "--benchmark_out_format=json", "--benchmark_out=" + outputPath};
    std::vector<std::string> environment = {variable + "=" + value};
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& setting : environment)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        waitpid(child, nullptr, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outputPath);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(outputPath);
    return json;
}

// A counter of the benchmark output in JSON; -1 when it is not there.
inline double Counter(const std::string& json, const std::string& name)
{
    std::smatch found;
    const std::regex pattern("\"" + name + "\": ([-0-9.e+]+)");
    return std::regex_search(json, found, pattern) ? std::stod(found[1].str()) : -1.0;
}
} // namespace BenchGameProcess
