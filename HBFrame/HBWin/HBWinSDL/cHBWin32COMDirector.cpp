/*
 * Registers a factory for the window manager under its class ID, in a single director that is
 * built at the first request.
 */
#include "HBFrame/HBWin/HBWinSDL/cHBWin32COMDirector.h"

#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"

namespace
{
cIHBUnknown* MakeHBWinMgrW32()
{
    return static_cast<cIHBWinMgr*>(new cHBWinMgrW32);
}
} // namespace

cHBWin32COMDirector::cHBWin32COMDirector()
{
    AddCls(cHBWinMgrW32::kClassID, &MakeHBWinMgrW32);
}

cHBWin32COMDirector* GetHBWin32COMDllDirector()
{
    static cHBWin32COMDirector sDirector;
    return &sDirector;
}
