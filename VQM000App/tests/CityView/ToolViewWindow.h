#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

// The city view's window under a running window manager, given to a view
// so that a tool on it can take the mouse capture.
class cToolViewWindow
{
public:
    explicit cToolViewWindow(cDragView& view)
    {
        mFramework.Start(mManager);
        mWindow = new cHBWinGen;
        mWindow->SetArea(0, 0, 1024, 768);
        mManager->GetMainWindow()->ChildAdd(mWindow);
        view.mpWindow = mWindow;
    }
    ~cToolViewWindow() { JXSetInputShell({}); }
    cToolViewWindow(const cToolViewWindow&) = delete;
    cToolViewWindow& operator=(const cToolViewWindow&) = delete;

    TestFramework& Framework() { return mFramework; }
    cHBWinGen* Window() const { return mWindow; }

private:
    TestFramework mFramework;
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cHBWinGen> mWindow;
};
