/*
 * Forwards the translator's display questions to MacDisplay, keeping no state, so each answer is
 * the current one.
 */
#include "Platform/Events/cMacEventDisplay.h"

#include "Platform/Tools/MacDisplay.h"

bool cMacEventDisplay::IsWindowMode()
{
    return MacDisplay::IsWindowMode();
}

void cMacEventDisplay::WindowToGame(int32& x, int32& y)
{
    MacDisplay::WindowToGame(x, y);
}

bool cMacEventDisplay::PtInDisplay(uint32 point)
{
    return MacDisplay::PtInDisplay(point);
}
