#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <vector>

// What a subscriber saw of one message when it arrived.
struct cSeenViewMessage
{
    uint32 type;
    cVQMCameraControl::cViewState previous;
    cVQMCameraControl::cViewState next;
    void* first;
};

// Message server 2 that notes, at delivery, each message's type and the view
// states its pointers carry.
class cViewMessageRecorder : public cFakeMessageServer2
{
public:
    bool MessageSend(cIHBMessage2* message) override
    {
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        cSeenViewMessage seen{standard->GetType(), {}, {}, standard->GetVoid1()};
        if (seen.type != cVQMCameraControl::kMsgCameraMoved)
        {
            seen.previous = *static_cast<cVQMCameraControl::cViewState*>(standard->GetVoid1());
            seen.next = *static_cast<cVQMCameraControl::cViewState*>(standard->GetVoid2());
        }
        mSeen.push_back(seen);
        return cFakeMessageServer2::MessageSend(message);
    }

    std::vector<uint32> Types() const
    {
        std::vector<uint32> types;
        for (const auto& seen : mSeen)
            types.push_back(seen.type);
        return types;
    }
    void Clear()
    {
        mSeen.clear();
        mSent.clear();
    }

    std::vector<cSeenViewMessage> mSeen;
};

// A renderer that has only its camera and view utilities.
class cCameraRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    VQMViewUtilities* GetViewUtilities() override { return mpUtilities; }
    cIVQMLightingManager* GetLightingManager() override { return nullptr; }
    void ForceFullRedraw() override {}
    cQ3DCamera* GetCamera() override { return mpCamera; }

    VQMViewUtilities* mpUtilities = nullptr;
    cQ3DCamera* mpCamera = nullptr;
};

inline cJXAutoRefCount<cVQMCameraControl> NewCameraControl()
{
    return cJXAutoRefCount<cVQMCameraControl>(new cVQMCameraControl);
}

// The city view's camera, its control and the view utilities, wired as the
// renderer wires them, over a 4096 m city, with the target in its middle.
class CameraViewFixture : public ::testing::Test
{
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    CameraViewFixture()
    {
        WL::spMS2 = &mServer;
        mRenderer.mpCamera = mCamera;
        mRenderer.mpUtilities = &mUtilities;
        mUtilities.SetRenderer(&mRenderer);
        mUtilities.SetCitySize(4096, 4096);
        WL::spViewUtilities = &mUtilities;
        mControl = NewCameraControl();
        mControl->SetViewportSize(kWidth, kHeight);
        mControl->Init({2048, 0, 2048}, mCamera);
        mServer.Clear();
    }
    ~CameraViewFixture() override
    {
        mControl->Shutdown();
        WL::spViewUtilities = nullptr;
        WL::spMS2 = nullptr;
    }

    cQ3DVector3 Target() const
    {
        cQ3DVector3 target;
        mControl->GetViewTargetPosition(target);
        return target;
    }

    cViewMessageRecorder mServer;
    cJXAutoRefCount<cQ3DCamera> mCamera{new cQ3DCamera};
    cCameraRenderer mRenderer;
    VQMViewUtilities mUtilities;
    cJXAutoRefCount<cVQMCameraControl> mControl;
};
