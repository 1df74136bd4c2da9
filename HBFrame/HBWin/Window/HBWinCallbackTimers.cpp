/*
 * Hands out callback timers through a replaceable maker; the pointer to it is never null, because
 * Set swaps null for the default.
 */
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"

namespace
{
std::unique_ptr<cJXCallbackTimer> MakeSDLTimer()
{
    return std::make_unique<cJXCallbackTimer>();
}

HBWinCallbackTimers::tMake sMakeTimer = MakeSDLTimer;
} // namespace

std::unique_ptr<cJXCallbackTimer> HBWinCallbackTimers::Make()
{
    return sMakeTimer();
}

void HBWinCallbackTimers::Set(tMake make)
{
    sMakeTimer = make ? make : MakeSDLTimer;
}
