#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/JXFramework.h"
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
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace bench_mainloop
{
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

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time and passes of the loop over one stretch of wall time.
class cRestWindow
{
public:
    void Begin(uint64 passes)
    {
        mProcessorStart = ProcessorSeconds();
        mStart = std::chrono::steady_clock::now();
        mPassesStart = passes;
    }
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }
    double CpuPercent() const { return 100.0 * (ProcessorSeconds() - mProcessorStart) / Seconds(); }
    double PassesPerSecond(uint64 passes) const { return double(passes - mPassesStart) / Seconds(); }

private:
    double mProcessorStart = 0;
    std::chrono::steady_clock::time_point mStart;
    uint64 mPassesStart = 0;
};

// Runs from the tick list: counts the loop's passes, measures a rest with no
// city, opens a new city, lets it settle, measures a rest with it, then ends
// the loop.
class cRestPhases : public cJXSystemService
{
public:
    cRestPhases() : cJXSystemService(0x5A55C0DE, 0) {}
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
        return mPhase == kNoCity ? kIdleSeconds : mPhase == kCitySettling ? kCitySettleSeconds : kCitySeconds;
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
    cRestWindow mWindow;
};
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

// The real loop left alone for a few seconds with no city, then with a new
// city open and nothing moving: the share of one core it takes and its
// passes per second. It ends the game's loop, so it runs last.
static void BM_MainLoopAtRest(benchmark::State& state)
{
    cHBFramework* framework = StartedGame();
    if (!framework)
    {
        state.SkipWithError("the game did not start (no display?)");
        return;
    }
    cSDLEventPump pump;
    cJXAutoRefCount<cRestPhases> phases(new cRestPhases);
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
} // namespace bench_mainloop
