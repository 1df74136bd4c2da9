#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"

#include <memory>

// Where controls get their callback timers (tool tips, flashing, repeats).
// Tests put in a maker of timers they fire by hand; null puts SDL's timers
// back.
namespace HBWinCallbackTimers
{
using tMake = std::unique_ptr<cJXCallbackTimer> (*)();

std::unique_ptr<cJXCallbackTimer> Make();
void Set(tMake make);
} // namespace HBWinCallbackTimers
