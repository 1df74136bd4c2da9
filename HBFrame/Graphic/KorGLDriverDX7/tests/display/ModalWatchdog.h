#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <SDL.h>

// A modal loop that has not ended by then never will.
constexpr uint32 kModalTimeoutMs = 10000;

// Ends a modal loop that runs too long by asking the game to quit.
class ModalWatchdog
{
public:
    ModalWatchdog() : mTimer(SDL_AddTimer(kModalTimeoutMs, &Expire, nullptr)) {}
    ~ModalWatchdog() { SDL_RemoveTimer(mTimer); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    static Uint32 Expire(Uint32, void*)
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 0;
    }

    SDL_TimerID mTimer;
};
