/*
 * Passes a window's messages on to a spy target for as long as the filter is attached.
 */
#include "HBFrame/Tools/HBTools/cHBWinSpyMessageFilter.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Tools/HBTools/cIHBWinSpyTarget.h"

#include <utility>

cHBWinSpyMessageFilter::cHBWinSpyMessageFilter(cIHBWin* window, cIHBWinSpyTarget* target)
    : mpWindow(window), mpTarget(target)
{
    if (mpWindow)
        mpWindow->AddMessageFilter(this);
}

void cHBWinSpyMessageFilter::Detach()
{
    // The window's reference may be the last one, so this one keeps the object alive until
    // mpTarget is cleared.
    cJXAutoRefCount<cHBWinSpyMessageFilter> keep(this);
    if (cIHBWin* window = std::exchange(mpWindow, nullptr))
        window->RemoveMessageFilter(this);
    mpTarget = nullptr;
}

bool cHBWinSpyMessageFilter::DoMessage(cIHBWin* window, cHBMessage& message)
{
    if (mpTarget && mpWindow)
        mpTarget->CapturedMessage(window, message);
    return false;
}
