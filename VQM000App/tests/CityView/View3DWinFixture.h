/*
 * Builds a 3D view on top of fakes and publishes the command server, cheat manager and message
 * server through the WL globals for the length of one test. The constructor leaves the view
 * uninitialised; a test that needs it running calls StartLiveView, which hands it the camera and
 * renderer. The fakes answer from public fields that a test sets beforehand, and they count or log
 * what the view asks of them. The destructor takes everything down again so that no global points
 * into a finished test.
 */
#pragma once
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/CommandLog.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/CityView/RecordingViewControl.h"
#include "VQM000App/tests/Models/BoxModel.h"
#include "VQMLib/Occupants/cVQMViewLevelInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A renderer that counts draws and zoom steps and answers picks as told.
class cPickingRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool Draw() override
    {
        ++mDraws;
        return true;
    }
    // The count is already raised when compared, so this reports success as well as counting the
    // step; ZoomOut does the same.
    bool ZoomIn() override { return ++mZoomIns > 0; }
    cIVQMLightingManager* GetLightingManager() override { return mpLighting; }
    void ForceFullRedraw() override { ++mFullRedraws; }
    bool ZoomOut() override { return ++mZoomOuts > 0; }
    cVQMCameraControl* GetCameraControl() override { return mpCameraControl; }
    VQMDrawContext* GetDrawContext() override { return &mContext; }
    // A hit hands the caller a reference of its own, which it must release. With no model set, out
    // becomes null and the pick fails.
    bool Pick(int, int, cIVQMOccupantFilter*, cIQ3DModelInstance*& out) override
    {
        out = mpModel;
        if (out)
            out->AddRef();
        return out != nullptr;
    }
    // Gives the same ground point, 100, 5, 200, for every screen position. On a miss hit is left
    // untouched.
    bool PickTerrain(int, int, float* hit, bool, bool) override
    {
        if (!mbGroundHit)
            return false;
        hit[0] = 100.0f;
        hit[1] = 5.0f;
        hit[2] = 200.0f;
        return true;
    }

    // This and the other pointers here are not counted, so whoever sets them must keep the object
    // alive while the view draws.
    cVQMCameraControl* mpCameraControl = nullptr;
    cIQ3DModelInstance* mpModel = nullptr;
    bool mbGroundHit = false;
    int mDraws = 0;
    int mZoomIns = 0;
    int mZoomOuts = 0;
    cIVQMLightingManager* mpLighting = nullptr;
    int mFullRedraws = 0;
    VQMDrawContext mContext;
};

// A full-screen main window the view sizes itself to.
class cMainWindowManager : public FakeWinMgr
{
public:
    cIHBWin* GetMainWindow() override { return mpMain; }
    // Every modal run ends at once with this result.
    uint64 DoModalWin(cIHBWin*) override { return mModalResult; }
    // The pointer over the view, once a test places it there.
    bool GetCursorRelativePosition(cIHBWin*, int32& x, int32& y) override
    {
        // The position is written even when the result is false, so the return value alone tells
        // whether it counts.
        x = mCursorX;
        y = mCursorY;
        return mbCursorKnown;
    }
    cIHBWin* mpMain = nullptr;
    // The panel tests use this default as a cancelled dialog and 0 as an accepted one.
    uint64 mModalResult = 0x80000000;
    bool mbCursorKnown = false;
    int32 mCursorX = 0;
    int32 mCursorY = 0;
};

// Time moves only when a test changes this. The fixture does not reset it, so the value carries
// over from one test to the next.
inline uint64 sNowMilliseconds = 0;
inline uint64 TestClock()
{
    return sNowMilliseconds;
}

class View3DWin : public ::testing::Test
{
protected:
    View3DWin()
    {
        // Installed first, so that everything built below already runs on the test's clock.
        cJXTimer::SetTickSource(&TestClock);
        mMain = new cHBWin(&mManager, nullptr);
        mMain->SetArea(0, 0, 800, 600);
        mManager.mpMain = mMain;
        mServer->SetCommandDispatcher(&mDispatcher);
        mServer->Init();
        // These are set before the view is created, so it can find them from its constructor
        // onwards.
        WL::spCommandServer = mServer;
        WL::spCCM = mCheats;
        WL::spMS2 = &mMessages;
        mView = new cVQMView3DWin;
        mView->SetWindowManager(&mManager);
        mCamera = new cVQMCameraControl;
        mRenderer.mpCameraControl = mCamera;
    }
    ~View3DWin() override
    {
        // The view goes first, while the services it may still call are in place; only then are
        // the globals cleared and the server shut down.
        mView->Shutdown();
        mView = nullptr;
        WL::spMS2 = nullptr;
        WL::spCCM = nullptr;
        WL::spCommandServer = nullptr;
        // The constructor never sets the city; a test that does can rely on it being cleared here.
        WL::spCity = nullptr;
        mServer->Shutdown();
        mMain = nullptr;
        cJXTimer::SetTickSource(nullptr);
    }

    // The fixture keeps a reference in mControls, so the returned pointer stays valid for the
    // whole test. Controls made here share mLog, which therefore shows the order of calls across
    // them.
    cRecordingViewControl* MakeControl(const char* name, std::set<std::string> consumes = {})
    {
        auto* control = new cRecordingViewControl(name, mLog);
        control->mConsumes = std::move(consumes);
        mControls.emplace_back(control);
        return control;
    }
    void StartLiveView()
    {
        mView->Init();
        // The components go in after Init and before the view turns live, so it has a camera and
        // renderer from its first live moment.
        mView->SetViewComponents(nullptr, mCamera, &mRenderer, nullptr);
        mView->SetViewLive(true);
    }
    // What the controls saw of the calls since the last look.
    std::vector<std::string> TakeLog() { return std::exchange(mLog, {}); }
    std::vector<cIHBMessage2Standard*> ChangeMessages() const
    {
        return mMessages.Posted(cVQMViewToolStack::kChangeInputControlMessage);
    }
    // Wraps a key message in the notice that reports it as unhandled. The notice carries the
    // address of a local, so it is valid only during this DoMessage call.
    bool OfferUnhandled(uint32 kind, uint32 key, uint32 modifiers)
    {
        cHBMessage inner{kind, key, modifiers, 0};
        cHBMessage notice{cHBMessage::KeyUnhandled, 0, kind, uint64(reinterpret_cast<uintptr_t>(&inner))};
        return mView->DoMessage(notice);
    }

    // Members are destroyed in reverse order, so the manager, declared first, outlasts the windows
    // that point to it, and mLog outlasts the controls.
    cMainWindowManager mManager;
    cJXAutoRefCount<cHBWin> mMain;
    cCommandLog mDispatcher;
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cJXAutoRefCount<cHBCheatCodeManager> mCheats{new cHBCheatCodeManager};
    cFakeMessageServer2 mMessages;
    cJXAutoRefCount<cVQMCameraControl> mCamera;
    cPickingRenderer mRenderer;
    cJXAutoRefCount<cVQMView3DWin> mView;
    std::vector<std::string> mLog;
    std::vector<cJXAutoRefCount<cRecordingViewControl>> mControls;
};
