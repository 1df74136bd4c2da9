#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/cJXCmdLine.h"
#include "HBFrame/Jaxell/cJXSystemService.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacDisplay.h"
#include "VQM000App/App/cVQMApp.h"

#include "bench/QMBenchmark.h"
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace
{
constexpr uint32 kIdleSeconds = 5;

// A home of its own, so that a game running beside the benchmark (whose
// instance lock would end this start) and the benchmark's preferences do not
// meet.
void UseOwnHomeFolder()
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
cHBFramework* StartedGame()
{
    static cHBFramework* sFramework = []() -> cHBFramework*
    {
        UseOwnHomeFolder();
        if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || MacDisplay::Initialize() != 0)
            return nullptr;
        auto* framework = new cHBFramework;
        auto* app = new cVQMApp;
        app->AddRef();
        cHBFramework::sSetFrameWork(framework);
        cHBFramework::sSetApplication(app);
        return cHBFramework::sInit(cJXCmdLine("quellmark4 -w -intro:off"), false) ? framework : nullptr;
    }();
    return sFramework;
}

// Counts the loop's passes from the tick list.
class cPassCounter : public cJXSystemService
{
public:
    cPassCounter() : cJXSystemService(0x5A55C0DE, 0) {}
    bool OnTick(uint32) override
    {
        ++mPasses;
        return true;
    }
    uint64 mPasses = 0;
};

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

uint32 PushQuit(uint32, void*)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}
} // namespace

// One pass of the main loop: the pending events through the translator,
// then the idle step of every service the game starts.
static void BM_MainLoopIdlePass(benchmark::State& state)
{
    cHBFramework* framework = StartedGame();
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
    if (!StartedGame())
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    for (auto _ : state)
        SDL_PumpEvents();
}
QM_BENCHMARK(BM_BareSDLPumpEvents);

// The real loop left alone with no city for a few seconds: the share of one
// core it takes and its passes per second. It ends the game's loop, so it
// runs last.
static void BM_MainLoopAtRest(benchmark::State& state)
{
    cHBFramework* framework = StartedGame();
    if (!framework)
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    cSDLEventPump pump;
    cJXAutoRefCount<cPassCounter> counter(new cPassCounter);
    framework->AddToTick(counter);
    cHBFramework::sSetEventPump(&pump);
    for (auto _ : state)
    {
        const double processorStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        SDL_AddTimer(kIdleSeconds * 1000, PushQuit, nullptr);
        framework->Run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_percent_of_one_core"] = 100.0 * (ProcessorSeconds() - processorStart) / seconds;
        state.counters["passes_per_second"] = double(counter->mPasses) / seconds;
    }
    cHBFramework::sSetEventPump(nullptr);
    framework->RemoveFromTick(counter);
}
QM_BENCHMARK(BM_MainLoopAtRest)->Iterations(1)->Unit(benchmark::kSecond);
