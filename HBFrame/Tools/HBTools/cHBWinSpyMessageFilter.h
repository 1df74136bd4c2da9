#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

class cIHBWinSpyTarget;

// Shows a message log every message its window receives, before the window
// handles it, and never takes one. Added to the window when made.
class cHBWinSpyMessageFilter : public cJXCountedInterface<cIHBWinMessageFilter>
{
public:
    cHBWinSpyMessageFilter(cIHBWin* window, cIHBWinSpyTarget* target);

    // Leaves the window; later messages reach no one.
    void Detach();
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

protected:
    ~cHBWinSpyMessageFilter() override = default;

private:
    cIHBWin* mpWindow;
    cIHBWinSpyTarget* mpTarget;
};
