#pragma once
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

#include <gtest/gtest.h>

// Gives the renderer an 800 × 600 view through its camera and camera
// control, at zoom 3 and rotation 0, looking at the target.
inline void WireCameraRenderer(cVQM3DRender& renderer, cQ3DCamera* camera, cVQMCameraControl& control,
                               const cQ3DVector3& target)
{
    renderer.SetViewportSize(800, 600);
    control.SetViewportSize(800, 600);
    control.Init(target, camera);
    control.SetZoomAndRotation(3, 0);
    renderer.SetCamera(camera);
    renderer.SetCameraControl(&control);
}

// A renderer drawing to the recording driver through a wired camera.
class RecordedCameraRendererTest : public ::testing::Test
{
protected:
    void Open(const cQ3DVector3& target)
    {
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetGDriver(mpDriver);
        WireCameraRenderer(*mpRenderer, mpCamera, *mpControl, target);
        ASSERT_TRUE(mpRenderer->Init());
    }
    void TearDown() override
    {
        mpRenderer = nullptr;
        mpControl->Shutdown();
        cVQM3DRender::StaticShutdown();
        mpDriver->Release();
    }

    cDrawRecordingDriver* mpDriver = new cDrawRecordingDriver;
    cJXAutoRefCount<cVQM3DRender> mpRenderer;
    cJXAutoRefCount<cQ3DCamera> mpCamera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> mpControl{new cVQMCameraControl};
};
