/*
 * Shows the start-up movies one after another in a window of their own and reports whether the
 * game should start. The entry function makes the window, PlayMovies opens each table entry in
 * order with one shared player, and PlayMovie polls events until that movie is finished, skipped
 * or quit. Afterwards the window's borders are recorded and the window is destroyed.
 */
#include "Platform/Main/IntroMovieSequence.h"
#include "Platform/Tools/FullScreenWindow.h"

#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "Platform/Main/CQTPlayer.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacTools.h"

#include <SDL2/SDL.h>

#include <string>

namespace
{
struct IntroMovie
{
    const char* file;
    int32 scaleMode;
};

constexpr IntroMovie kIntroMovies[] = {
    {"OV_logo.mov", CQTPlayer::kScaleStretch},
    {"BrindleLogo.mp4", CQTPlayer::kScaleAspectFit},
    {"Vantrel.mov", CQTPlayer::kScaleAspectFill},
    {"VQMIntro.mov", CQTPlayer::kScaleAspectFit},
};
// From this movie on a key or a click skips to the next one.
constexpr int kFirstSkippableMovie = 2;
// The text is split because a hex escape takes in every hex digit that follows, so the 4 would
// become part of \xA2.
constexpr const char* kMovieWindowTitle = "Quellmark\xE2\x84\xA2"
                                          "4 Amplex Edition";
// Room kept above the window for the title bar.
constexpr int kTitleBarAllowance = 32;

SDL_Window* CreateMovieWindow(bool fullscreen)
{
    if (fullscreen)
    {
        SDL_Window* window = CreateFullScreenWindow("", 0, 0);
        SetMenuBarVisible(false);
        // These values stand until RecordWindowBorders replaces them, or for good if its display
        // query fails.
        QRT_SetWindowBorderSizes(0, 0, 9999, 9999);
        return window;
    }
    return SDL_CreateWindow(kMovieWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
}

std::string MovieFolder()
{
    return std::string(cHBFileSystem().DataDirectory()) + "Video/";
}

enum class eMovieEnd
{
    kFinished,
    kSkipped,
    kQuit,
};

// Runs one open movie to its end, spinning on the event queue.
eMovieEnd PlayMovie(CQTPlayer& player, int index)
{
    // Each round empties the queue before acting, so a quit wins over a skip that arrived with it.
    // Closing on a skip makes IsOpen false, so several key presses in one round skip only one
    // movie.
    for (;;)
    {
        SDL_PumpEvents();
        bool quit = false;
        bool skipped = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            if (event.type == SDL_QUIT)
                quit = true;
            else if ((event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) &&
                     index >= kFirstSkippableMovie && player.IsOpen())
            {
                player.Close();
                skipped = true;
            }
        }
        if (quit)
        {
            player.Close();
            return eMovieEnd::kQuit;
        }
        if (skipped)
            return eMovieEnd::kSkipped;
        // Close clears the started flag, so the next movie gets its own Play call. Once started, a
        // player that no longer plays has reached the end.
        if (!player.HasStartedPlaying())
            player.Play(0);
        else if (!player.IsPlaying())
        {
            player.Close();
            return eMovieEnd::kFinished;
        }
    }
}

// Returns true only for a quit. A movie that cannot be opened gives false, just like the end of
// the list, so the game still starts.
bool PlayMovies(CQTPlayer& player)
{
    const std::string folder = MovieFolder();
    for (int index = 0; index < int(SDL_arraysize(kIntroMovies)); ++index)
    {
        player.SetScaleMode(kIntroMovies[index].scaleMode);
        if (!player.Open((folder + kIntroMovies[index].file).c_str()))
            return false;
        if (PlayMovie(player, index) == eMovieEnd::kQuit)
            return true;
    }
    return false;
}

// The game's window may not grow past the usable area less the borders.
void RecordWindowBorders(SDL_Window* window)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    // With side borders of 1 each, a top of 28 and a bottom of 1, the recorded sizes are 2 across
    // and 28 + 32 + 1 = 61 down.
    top += kTitleBarAllowance;
    QRT_SetWindowBorderSizes(left + right, top + bottom, usable.w, usable.h);
}
} // namespace

eIntroMovieResult QRT_NewIntroMovieSequence(bool fullscreen)
{
    SDL_Window* window = CreateMovieWindow(fullscreen);
    if (!window)
    {
        MacDebug::MessageToConsole("No window for the start-up movies: %s", SDL_GetError());
        return eIntroMovieResult::kNoWindow;
    }
    CQTPlayer player;
    const bool quit = PlayMovies(player);
    // Has to come before the window is destroyed, as the display and borders are read from it.
    RecordWindowBorders(window);
    SDL_DestroyWindow(window);
    if (fullscreen)
        SetMenuBarVisible(true);
    return quit ? eIntroMovieResult::kQuitRequested : eIntroMovieResult::kStartGame;
}
