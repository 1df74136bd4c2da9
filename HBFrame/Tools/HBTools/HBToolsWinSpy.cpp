/*
 * Creates the window spy's key filter and registers it with the window manager; without a window
 * manager the filter is simply released on return.
 */
#include "HBFrame/Tools/HBTools/HBToolsWinSpy.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Tools/HBTools/cHBWinSpyHotKeyFilter.h"

void HBToolsInstallWinSpyHotKey()
{
    cJXAutoRefCount<cHBWinSpyHotKeyFilter> filter(new cHBWinSpyHotKeyFilter);
    if (cIHBWinMgr* windows = JX::WM())
        windows->HBRegisterKeyFilter(filter);
}
