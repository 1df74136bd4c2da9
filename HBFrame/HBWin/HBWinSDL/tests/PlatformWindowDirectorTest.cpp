#include "HBFrame/HBWin/HBWinSDL/cHBWin32COMDirector.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

// The window library's director no longer carries the platform's classes:
// the window manager is made by its own director, on its own.
TEST(PlatformWindowDirector, MakesTheWindowManagerByItsClassID)
{
    EXPECT_EQ(GetHBWin32COMDllDirector()->GetDirectorID(), 0x041740BAu);
    cJXAutoRefCount<cIHBWinMgr> manager;
    EXPECT_TRUE(
        GetHBWin32COMDllDirector()->GetClassObject(0x84174448, cIHBWinMgr::kIID, manager.AsPPVoidParam()));
    EXPECT_TRUE(manager);
}
