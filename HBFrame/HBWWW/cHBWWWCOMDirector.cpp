/*
 * Registers a factory for each class ID and chains in the Win32 director, which the constructor's
 * call creates if it does not exist yet.
 */
#include "HBFrame/HBWWW/cHBWWWCOMDirector.h"

#include "HBFrame/HBWWW/cHBWWWSystem.h"
#include "HBFrame/HBWWW/cHBWWWWin32COMDirector.h"
#include "HBFrame/HBWWW/cHBWinHTML.h"

namespace
{
cIHBUnknown* MakeHBWinHTML()
{
    // The cast decides which interface's cIHBUnknown base is returned.
    return static_cast<cIHBWinHTML*>(new cHBWinHTML);
}

cIHBUnknown* MakeHBWWWSystem()
{
    return static_cast<cIHBWWWSystem*>(new cHBWWWSystem);
}
} // namespace

cHBWWWCOMDirector::cHBWWWCOMDirector()
{
    AddCls(cIHBWinHTML::kCLSID, &MakeHBWinHTML);
    AddCls(cIHBWWWSystem::kClassID, &MakeHBWWWSystem);
    AddDirector(GetHBWWWWin32COMDllDirector());
}

cHBWWWCOMDirector* GetHBWWWCOMDllDirector()
{
    static cHBWWWCOMDirector sDirector;
    return &sDirector;
}

cHBWWWWin32COMDirector* GetHBWWWWin32COMDllDirector()
{
    static cHBWWWWin32COMDirector sDirector;
    return &sDirector;
}
