#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacDisplay.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include "bench/BenchGameProcess.h"
#include "bench/QMBenchmark.h"
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace bench_mainloop
{
namespace
{
constexpr uint32 kMainLoopIdleSeconds = 5;

// The game started without its loop: the benchmark runs the loop's passes
// itself. Needs a display.
cHBFramework* MainLoopStartedGame(const std::string& commandLine = "quellmark4 -w -intro:off")
{
    return BenchGameProcess::StartedGame(commandLine);
}

// The processor time and passes of the loop over one stretch of wall time.
class cMainLoopRestWindow
{
public:
    void Begin(uint64 passes)
    {
        mProcessorStart = BenchGameProcess::ProcessorSeconds();
        mStart = std::chrono::steady_clock::now();
        mPassesStart = passes;
    }
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }
    double CpuPercent() const
    {
        return 100.0 * (BenchGameProcess::ProcessorSeconds() - mProcessorStart) / Seconds();
    }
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
    const double start = BenchGameProcess::ProcessorSeconds();
    for (int frame = 0; frame < kMainLoopForcedFrames; ++frame)
        graphics->Draw();
    const double milliseconds =
        1000.0 * (BenchGameProcess::ProcessorSeconds() - start) / kMainLoopForcedFrames;
    if (paused)
        graphics->PauseDraw();
    return milliseconds;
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
        const std::string json = BenchGameProcess::RunAlone(QM_BENCH_NAME("BM_MainLoopFrameAtRest/") + size,
                                                            kMainLoopSizeVariable, size);
        for (const char* counter : {"frame_cpu_ms", "cpu_percent_at_rest", "frames_per_second_at_rest"})
        {
            const double value = BenchGameProcess::Counter(json, counter);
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
