/*
 * The constructor and destructor make the same VQMGamePause call with only the first argument
 * flipped, so each scope's pause is followed by one matching release.
 */
#pragma once
#include "VQMLib/Windows/VQMGamePause.h"

// Keeps the chosen parts of the game paused while the scope lasts.
class cVQMAutoGamePause
{
public:
    cVQMAutoGamePause(bool graphics, bool animation, bool simulator, bool clock)
        : mbGraphics(graphics), mbAnimation(animation), mbSimulator(simulator), mbClock(clock)
    {
        VQMGamePause(true, mbGraphics, mbAnimation, mbSimulator, mbClock);
    }
    ~cVQMAutoGamePause() { VQMGamePause(false, mbGraphics, mbAnimation, mbSimulator, mbClock); }
    cVQMAutoGamePause(const cVQMAutoGamePause&) = delete;
    cVQMAutoGamePause& operator=(const cVQMAutoGamePause&) = delete;

private:
    // Const, so the release names exactly the parts the pause named.
    const bool mbGraphics;
    const bool mbAnimation;
    const bool mbSimulator;
    const bool mbClock;
};
