#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// A place to stop a debugger at a window's next composition: waits on the
// window and leaves it at its first paint message. Takes nothing.
class cHBWinSpyMessageFilterBreak : public cJXCountedInterface<cIHBWinMessageFilter>
{
public:
    explicit cHBWinSpyMessageFilterBreak(cIHBWin* window);

    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

protected:
    ~cHBWinSpyMessageFilterBreak() override = default;

private:
    cIHBWin* mpWindow;
};
