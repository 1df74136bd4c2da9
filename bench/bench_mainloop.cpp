#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/JXFramework.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Jaxell/cJXCmdLine.h"
#include "HBFrame/Jaxell/cJXSystemService.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacDisplay.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include "bench/QMBenchmark.h"
#include <SDL2/SDL.h>

#include <chrono>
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

namespace bench_mainloop
{
namespace
{
constexpr uint32 kMainLoopIdleSeconds = 5;

// A home of its own, so that a game running beside the benchmark (whose
// instance lock would end this start) and the benchmark's preferences do not
// meet.
void MainLoopUseOwnHomeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
}

// The game started as the process entry starts it, without the loop: the
// benchmark runs the loop's passes itself. Needs a display.
cHBFramework* MainLoopStartedGame(const std::string& commandLine = "quellmark4 -w -intro:off")
{
    static cHBFramework* sFramework = [&commandLine]() -> cHBFramework*
    {
        MainLoopUseOwnHomeFolder();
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

double MainLoopProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time and passes of the loop over one stretch of wall time.
class cMainLoopRestWindow
{
public:
    void Begin(uint64 passes)
    {
        mProcessorStart = MainLoopProcessorSeconds();
        mStart = std::chrono::steady_clock::now();
        mPassesStart = passes;
    }
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }
    double CpuPercent() const { return 100.0 * (MainLoopProcessorSeconds() - mProcessorStart) / Seconds(); }
    double PassesPerSecond(uint64 passes) const { return double(passes - mPassesStart) / Seconds(); }

private:
    double mProcessorStart = 0;
    std::chrono::steady_clock::time_point mStart;
    uint64 mPassesStart = 0;
};

// Runs from the tick list: counts the loop's passes, measures a rest with no
// city, opens a new city, lets it settle, measures a rest with it, then ends
// the loop.
class cMainLoopRestPhases : public cJXSystemService
{
public:
    cMainLoopRestPhases() : cJXSystemService(0x5A55C0DE, 0) {}
    bool OnTick(uint32) override
    {
        ++mPasses;
        if (mWindow.Seconds() < PhaseSeconds())
            return true;
        NextPhase();
        return true;
    }
    void Begin() { mWindow.Begin(mPasses); }

    double mNoCityCpuPercent = 0, mNoCityPassesPerSecond = 0;
    double mCityCpuPercent = 0, mCityPassesPerSecond = 0;
    bool mbCityOpened = false;

private:
    enum ePhase
    {
        kNoCity,
        kCitySettling,
        kCity,
    };
    static constexpr double kCitySettleSeconds = 2;
    static constexpr double kCitySeconds = 3;

    double PhaseSeconds() const
    {
        return mPhase == kNoCity         ? kMainLoopIdleSeconds
               : mPhase == kCitySettling ? kCitySettleSeconds
                                         : kCitySeconds;
    }
    void NextPhase()
    {
        switch (mPhase)
        {
        case kNoCity:
            mNoCityCpuPercent = mWindow.CpuPercent();
            mNoCityPassesPerSecond = mWindow.PassesPerSecond(mPasses);
            mbCityOpened = WL::spVQM && WL::spVQM->RequestNewCity(nullptr);
            mPhase = kCitySettling;
            break;
        case kCitySettling:
            mPhase = kCity;
            break;
        case kCity:
            mCityCpuPercent = mWindow.CpuPercent();
            mCityPassesPerSecond = mWindow.PassesPerSecond(mPasses);
            WL::spVQM->RequestCloseCity(false);
            JXGetFramework()->Quit(0);
            return;
        }
        if (!mbCityOpened)
            JXGetFramework()->Quit(0);
        mWindow.Begin(mPasses);
    }

    ePhase mPhase = kNoCity;
    uint64 mPasses = 0;
    cMainLoopRestWindow mWindow;
};

// Names the window size a process of this program was started for: the
// game starts once per process, so each size is measured in one of its own.
constexpr const char* kMainLoopSizeVariable = "QM_BENCH_MAINLOOP_SIZE";
constexpr int kMainLoopForcedFrames = 20;

// Opens a new city, lets it settle, measures the paced loop at rest with it
// and ends the loop, the city left open.
class cMainLoopCityAtRest : public cJXSystemService
{
public:
    cMainLoopCityAtRest() : cJXSystemService(0x5A55C0DF, 0) {}
    bool OnTick(uint32) override
    {
        if (mPhase == kOpening)
            return Open();
        if (mWindow.Seconds() < (mPhase == kSettling ? kSettleSeconds : kRestSeconds))
            return true;
        if (mPhase == kSettling)
        {
            mPhase = kResting;
            mFramesAtStart = MacDisplay::GetPresentedFrameCount();
            mWindow.Begin(0);
            return true;
        }
        mCpuPercent = mWindow.CpuPercent();
        mFramesPerSecond = double(MacDisplay::GetPresentedFrameCount() - mFramesAtStart) / mWindow.Seconds();
        JXGetFramework()->Quit(0);
        return true;
    }

    bool mbCityOpened = false;
    double mCpuPercent = 0, mFramesPerSecond = 0;

private:
    enum ePhase
    {
        kOpening,
        kSettling,
        kResting,
    };
    static constexpr double kSettleSeconds = 3;
    static constexpr double kRestSeconds = 5;

    bool Open()
    {
        mbCityOpened = WL::spVQM && WL::spVQM->RequestNewCity(nullptr);
        mPhase = kSettling;
        mWindow.Begin(0);
        if (!mbCityOpened)
            JXGetFramework()->Quit(0);
        return true;
    }

    ePhase mPhase = kOpening;
    uint32 mFramesAtStart = 0;
    cMainLoopRestWindow mWindow;
};

// The processor time of one whole frame drawn on demand (the city view, the
// panels and the presentation), the renderer's threads included.
double MainLoopFrameMilliseconds()
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return 0;
    // The loop may have left drawing paused between two rest frames.
    const bool paused = graphics->IsDrawPaused();
    if (paused)
        graphics->UnpauseDraw();
    const double start = MainLoopProcessorSeconds();
    for (int frame = 0; frame < kMainLoopForcedFrames; ++frame)
        graphics->Draw();
    const double milliseconds = 1000.0 * (MainLoopProcessorSeconds() - start) / kMainLoopForcedFrames;
    if (paused)
        graphics->PauseDraw();
    return milliseconds;
}

// This program run again for one benchmark, with the size in its
// environment; the JSON it wrote, or empty when it could not run.
std::string MainLoopRunForSize(const std::string& benchmark, const std::string& size)
{
    std::string outputPath = (std::filesystem::temp_directory_path() / "qm-bench-mainloop-XXXXXX").string();
    const int outputFile = mkstemp(outputPath.data());
    if (outputFile < 0)
        return {};
    close(outputFile);
    std::vector<std::string> words = {"/proc/self/exe", "--benchmark_filter=^" + benchmark + "(/|$)",
                                      "--benchmark_out_format=json", "--benchmark_out=" + outputPath};
    std::vector<std::string> environment = {std::string(kMainLoopSizeVariable) + "=" + size};
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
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
double MainLoopCounter(const std::string& json, const std::string& name)
{
    std::smatch found;
    const std::regex pattern("\"" + name + "\": ([-0-9.e+]+)");
    return std::regex_search(json, found, pattern) ? std::stod(found[1].str()) : -1.0;
}

// In the process started for the size: the game in a window of it, a new
// city at rest, and its counters.
void MainLoopMeasureFramesAtRest(benchmark::State& state, const std::string& size)
{
    cHBFramework* framework = MainLoopStartedGame("quellmark4 -w -intro:off -r" + size);
    if (!framework)
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    cSDLEventPump pump;
    cJXAutoRefCount<cMainLoopCityAtRest> city(new cMainLoopCityAtRest);
    framework->AddToTick(city);
    cHBFramework::sSetEventPump(&pump);
    for (auto _ : state)
    {
        framework->Run();
        if (!city->mbCityOpened)
        {
            state.SkipWithError("no new city opened");
            break;
        }
        state.counters["frame_cpu_ms"] = MainLoopFrameMilliseconds();
        state.counters["cpu_percent_at_rest"] = city->mCpuPercent;
        state.counters["frames_per_second_at_rest"] = city->mFramesPerSecond;
        WL::spVQM->RequestCloseCity(false);
    }
    cHBFramework::sSetEventPump(nullptr);
    framework->RemoveFromTick(city);
}
} // namespace

// One pass of the main loop: the pending events through the translator,
// then the idle step of every service the game starts.
static void BM_MainLoopIdlePass(benchmark::State& state)
{
    cHBFramework* framework = MainLoopStartedGame();
    if (!framework)
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    cSDLEventPump pump;
    for (auto _ : state)
    {
        pump.PumpEvents(framework);
        if (!pump.IsIdleSuspended())
            framework->OnIdle();
    }
}
QM_BENCHMARK(BM_MainLoopIdlePass);

// The floor: SDL's own pump with nothing behind it.
static void BM_BareSDLPumpEvents(benchmark::State& state)
{
    if (!MainLoopStartedGame())
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    for (auto _ : state)
        SDL_PumpEvents();
}
QM_BENCHMARK(BM_BareSDLPumpEvents);

// The real loop left alone for a few seconds with no city, then with a new
// city open and nothing moving: the share of one core it takes and its
// passes per second. It ends the game's loop, so it runs last.
static void BM_MainLoopAtRest(benchmark::State& state)
{
    cHBFramework* framework = MainLoopStartedGame();
    if (!framework)
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    cSDLEventPump pump;
    cJXAutoRefCount<cMainLoopRestPhases> phases(new cMainLoopRestPhases);
    framework->AddToTick(phases);
    cHBFramework::sSetEventPump(&pump);
    for (auto _ : state)
    {
        phases->Begin();
        framework->Run();
        state.counters["cpu_percent_of_one_core"] = phases->mNoCityCpuPercent;
        state.counters["passes_per_second"] = phases->mNoCityPassesPerSecond;
        if (!phases->mbCityOpened)
        {
            state.SkipWithError("no new city opened");
            break;
        }
        state.counters["cpu_percent_with_new_city"] = phases->mCityCpuPercent;
        state.counters["passes_per_second_with_new_city"] = phases->mCityPassesPerSecond;
    }
    cHBFramework::sSetEventPump(nullptr);
    framework->RemoveFromTick(phases);
}
QM_BENCHMARK(BM_MainLoopAtRest)->Iterations(1)->Unit(benchmark::kSecond);

// The cost of a frame of a new city at rest in a window of 800 x 600 and of
// 1280 x 800 (the display must hold it): the processor time of one frame
// drawn on demand, and the share of a core the paced loop takes with the
// frames it draws a second. Each size runs in a process of its own.
static void BM_MainLoopFrameAtRest(benchmark::State& state, const char* size)
{
    const char* measuring = std::getenv(kMainLoopSizeVariable);
    if (measuring && std::string(measuring) == size)
        return MainLoopMeasureFramesAtRest(state, size);
    for (auto _ : state)
    {
        const std::string json = MainLoopRunForSize(QM_BENCH_NAME("BM_MainLoopFrameAtRest/") + size, size);
        for (const char* counter : {"frame_cpu_ms", "cpu_percent_at_rest", "frames_per_second_at_rest"})
        {
            const double value = MainLoopCounter(json, counter);
            if (value < 0)
            {
                state.SkipWithError("the process measuring the size did not report");
                return;
            }
            state.counters[counter] = value;
        }
    }
}
QM_BENCHMARK_CAPTURE(BM_MainLoopFrameAtRest, 800x600, "800x600")->Iterations(1)->Unit(benchmark::kSecond);
QM_BENCHMARK_CAPTURE(BM_MainLoopFrameAtRest, 1280x800, "1280x800")->Iterations(1)->Unit(benchmark::kSecond);
} // namespace bench_mainloop
