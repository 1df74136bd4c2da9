#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/cJXCmdLine.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacDisplay.h"
#include "VQM000App/cVQMApp.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace
{
// The game started as the process entry starts it, without the loop: the
// benchmark runs the loop's passes itself. Needs a display.
cHBFramework* StartedGame()
{
    static cHBFramework* sFramework = []() -> cHBFramework*
    {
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
BENCHMARK(BM_MainLoopIdlePass);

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
BENCHMARK(BM_BareSDLPumpEvents);
