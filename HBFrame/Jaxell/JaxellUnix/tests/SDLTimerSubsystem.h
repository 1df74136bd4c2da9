#pragma once
#include <SDL2/SDL.h>

// SDL's timer subsystem while it lives, as SDL asks of a program that adds
// timers (the game starts it in main). Without it SDL starts its clock on
// the first call that reads it, and the first timer's caller and SDL's new
// timer thread race to make that call. Outlives the timers it serves.
class SDLTimerSubsystem
{
public:
    SDLTimerSubsystem() : mbStarted(SDL_InitSubSystem(SDL_INIT_TIMER) == 0) {}
    ~SDLTimerSubsystem()
    {
        if (mbStarted)
            SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
    SDLTimerSubsystem(const SDLTimerSubsystem&) = delete;
    SDLTimerSubsystem& operator=(const SDLTimerSubsystem&) = delete;

private:
    bool mbStarted;
};
