/*
 * A message filter that lets everything through and removes itself from its window at the first
 * paint.
 */
#include "HBFrame/Tools/HBTools/cHBWinSpyMessageFilterBreak.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <utility>

cHBWinSpyMessageFilterBreak::cHBWinSpyMessageFilterBreak(cIHBWin* window) : mpWindow(window)
{
    if (mpWindow)
        mpWindow->AddMessageFilter(this);
}

bool cHBWinSpyMessageFilterBreak::DoMessage(cIHBWin*, cHBMessage& message)
{
    if (message.mType != cHBMessage::Paint || !mpWindow)
        return false;
    // The filter goes with the window's reference to it.
    cJXAutoRefCount<cHBWinSpyMessageFilterBreak> keep(this);
    // mpWindow is cleared before the removal, so a nested paint would find nothing left to remove.
    std::exchange(mpWindow, nullptr)->RemoveMessageFilter(this);
    return false;
}
