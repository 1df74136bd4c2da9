#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Main/IntroMovieSequence.h"
#include "Platform/Main/ProcessEnd.h"
#include "Platform/Main/StarterDataNotice.h"
#include "Platform/Main/StartupCommandLine.h"
#include "Platform/Main/TutorialCities.h"
#include "Platform/Main/cVQMShellHooks.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/VisibleDisplay.h"
#include "VQM000App/App/VQMAppStart.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
constexpr int kStartFailed = 1;
constexpr rlim_t kWantedOpenFiles = 10240;

bool StartSDL()
{
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_ALLOW_TOPMOST, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MAC_FULLSCREEN_SPACES, "0");
    return SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// Without audio the game plays on in silence: sounds keep their time on the
// sound output's null sink.
void StartAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        MacDebug::MessageToConsole("Sound: SDL's audio did not start (%s); the game is silent",
                                   SDL_GetError());
}

std::string ApplicationFolder()
{
    cJXString modulePath;
    cJXString folder;
    if (cJXVersion().GetModulePath(modulePath))
        cJXFile::GetPathDirectory(modulePath, folder);
    return std::string(folder.ToChar());
}

// Cities and packages are many open files at once.
void RaiseOpenFileLimit()
{
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    limit.rlim_cur = std::min(limit.rlim_max, kWantedOpenFiles);
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::string ApplicationPath()
{
    cJXString path;
    JXGetCurrentAppPath(path);
    return std::string(path.ToChar());
}

// The preferences' and the player's command line.
std::string StartupCommandLine(int argc, char** argv)
{
    return BuildStartupCommandLine(ApplicationPath(), QRT_GetActiveLanguage(), argc, argv);
}

[[noreturn]] void FailStart(const char* what, const char* detail)
{
    MacDebug::MessageToConsole("Quellmark 4 cannot start: %s%s%s", what, detail ? ": " : "",
                               detail ? detail : "");
    EndProcess(false, kStartFailed);
}
} // namespace

// The process entry: SDL, the start-up movies, the tutorial cities, the
// display, then the game itself with the command line the preferences and
// the real arguments make. The process ends straight after the main loop.
int main(int argc, char** argv)
{
    // A peer that goes away mid-answer must cost a failed send, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!StartSDL())
        FailStart("SDL could not start", SDL_GetError());
    StartAudio();
    if (const std::string missing = VisibleDisplay::WhyNone(); !missing.empty())
    {
        MacDebug::MessageToConsole("Quellmark 4 cannot open a window: %s", missing.c_str());
        std::fflush(nullptr);
        _exit(kStartFailed);
    }

    switch (QRT_NewIntroMovieSequence(MacPreferences::GetBoolean("fullscreen-mode", true)))
    {
    case eIntroMovieResult::kStartGame:
        break;
    case eIntroMovieResult::kQuitRequested:
        EndProcess(false, 0);
    case eIntroMovieResult::kNoWindow:
        FailStart("no window could be opened", SDL_GetError());
    }

    MoveTutorialCities(ApplicationFolder());
    RaiseOpenFileLimit();
    if (MacDisplay::Initialize() != 0)
        FailStart("the display offers no usable mode", nullptr);

    ReportStarterData(ApplicationFolder());
    const std::string text = StartupCommandLine(argc, argv);
    SDL_FlushEvents(0, 0xFFFF);
    HideCursor();
    static cSDLEventPump sEventPump;
    static cVQMShellHooks sShellHooks;
    cHBFramework::sSetEventPump(&sEventPump);
    MacSetShellHooks(&sShellHooks);
    // A second copy is no failure: its note said why it ends.
    if (VQMAppStart(cJXCmdLine(text.c_str()), false) == kVQMAppStartAnotherCopy)
        EndProcess(false, 0);
    if (cHBFramework::ReturnCode() != 0)
        FailStart("the game's start-up failed", nullptr);
    EndProcess(true, 0);
}
