#pragma once
#include "HBFrame/HBWin/cHBWinToolTipMgr.h"

// The tool tips of the game's windows: the window system's tip timing and
// tip window, started with the application and stopped on its way out.
class cVQMToolTipManager : public cHBWinToolTipMgr
{
protected:
    ~cVQMToolTipManager() override = default;
};
