#pragma once
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkTool.h"
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/ToolHandingNetworkManager.h"

#include <string>
#include <utility>
#include <vector>

// A scripted tool that makes a user interface of its own, as the real tool
// does, and has a directional cursor like the road's.
class cHandingNetworkTool : public cScriptedNetworkTool
{
public:
    static constexpr uint32 kControlID = 0x6A0D1F00;
    static constexpr uint32 kCursorID = 0x6A0D1F01;
    static constexpr uint32 kDirectionalBase = 0x49E13260;

    bool GetUITool(cIVQMNetworkToolUI** out) override
    {
        cJXAutoRefCount<cVQMNetworkToolUI> ui(new cVQMNetworkToolUI);
        if (!ui->Init(this, eNetworkType(0)))
            return false;
        ui->AddRef();
        *out = ui;
        return true;
    }
    uint32 ViewInputControlId() override { return kControlID; }
    uint32 CursorId() override { return kCursorID; }
    uint32 DirectionalCursorBase() override { return kDirectionalBase; }
};

// A drag view with a tool stack of one, a camera turned some quarter turns,
// and a note of every tool removal.
class cControlView : public cDragView
{
public:
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpCurrent; }
    bool RemoveCurrentViewInputControl(bool) override
    {
        ++mRemovals;
        return true;
    }
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = 1;
        rotation = mRotation;
    }

    cIVQMViewInputControl* mpCurrent = nullptr;
    int mRotation = 0;
    int mRemovals = 0;
};

// A control that notes every cursor it is given.
template <class tControl> class cCursorNotingControl : public tControl
{
public:
    using tControl::tControl;

    bool SetCursor(uint32 cursorID) override
    {
        mCursors.push_back(cursorID);
        return tControl::SetCursor(cursorID);
    }
    using tControl::SetCursor;

    std::vector<uint32> mCursors;
};

// The city view's network tools over the user interface fixture, with an
// effects manager and a network manager that hands out the scripted tool.
class NetworkViewControlFixture : public NetworkToolUIFixture
{
protected:
    NetworkViewControlFixture()
    {
        mControlView.mpWindow = mViewWindow;
        mControlView.mpRenderer = &mRenderer;
        mControlView.mpViewManager = &mDataViews;
        WL::spView3D = &mControlView;
        WL::spEffectsManager = &mEffects;
        mNetworks.mpTool = &mHandingTool;
        mCity.mpNetworkManager = &mNetworks;
    }
    ~NetworkViewControlFixture() override
    {
        mCity.mpNetworkManager = nullptr;
        WL::spEffectsManager = nullptr;
    }

    const cFakeVisualEffect* Effect(const std::string& name) const
    {
        for (const auto& effect : mEffects.mMade)
            if (effect->mName == name)
                return effect.get();
        return nullptr;
    }

    cControlView mControlView;
    cFakeEffectsManager mEffects;
    cHandingNetworkTool mHandingTool;
    cToolHandingManager mNetworks;
};
