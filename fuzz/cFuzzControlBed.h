#pragma once
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzControlWinMgr.h"

// The services controls reach (a graphic system, the window manager with a
// 640 x 480 main window, the control manager with an 8 x 10 fixed-advance
// font, the window classes), made once and kept for the process.
class cFuzzControlBed
{
public:
    static cFuzzControlBed& Get()
    {
        static cFuzzControlBed sBed;
        return sBed;
    }

    cHBFramework mFramework;
    cJXAutoRefCount<cFuzzControlWinMgr> mWindows{new cFuzzControlWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cIHBWin* mpMain = nullptr;

private:
    cFuzzControlBed()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        Start(new cTestGraphicSystem);
        Start(mWindows);
        Start(mControls);
        static cJXAutoRefCount<cIHBFont> sFont(new cFixedAdvanceFont(8, 10));
        mControls->SetSystemFont(0x68963C4C, sFont);
        JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
        FuzzRequire(mFramework.GetCOMObject()->RealInit());
        mpMain = mWindows->GetMainWindow();
        FuzzRequire(mpMain != nullptr);
        mpMain->SetArea(0, 0, 640, 480);
    }
    void Start(cIHBSystemService* service)
    {
        FuzzRequire(mFramework.AddSystemService(service));
        FuzzRequire(service->Init());
    }
};
