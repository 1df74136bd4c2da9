#include "Platform/Events/cMacEventDisplay.h"

#include "Platform/Tools/MacDisplay.h"

bool cMacEventDisplay::IsWindowMode()
{
    return MacDisplay::IsWindowMode();
}

void cMacEventDisplay::GetDisplayScale(float* x, float* y)
{
    MacDisplay::GetDisplayScale(x, y);
}

bool cMacEventDisplay::PtInDisplay(uint32 point)
{
    return MacDisplay::PtInDisplay(point);
}
