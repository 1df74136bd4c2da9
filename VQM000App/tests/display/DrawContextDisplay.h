#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"

#include <vector>

// The city renderer's draw context over the real driver in an 800 × 600
// window, with textures made on the driver and pixels read back from the
// colour buffer before the frame is presented. The camera is the test's to
// place.
class DrawContextDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindow();
        ASSERT_NE(mpDriver, nullptr);
        mProperties.AddRef();
        mpCamera->SetViewport(800, 600);
        mContext.SetDriver(mpDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
    }

    void TearDown() override
    {
        if (mpDriver)
        {
            mpDriver->DeleteTextures(int32(mTextures.size()), mTextures.data());
            mpDriver->SetVideoMode(-1, nullptr, false, false);
        }
        OnTheDisplay::TearDown();
    }

    // 2 × 2 texels, row after row, as ARGB words.
    uint32 MakeTexture(const uint32* texels)
    {
        const uint32 id = mpDriver->CreateTexture(kGDInternalRGBA8, 2, 2, 1, kGDTextureHintNone);
        mpDriver->LoadTextureLevel(id, 0, 0, 0, 2, 2, kGDFormatARGB, kGDTypeUnsignedByte, 2, texels);
        mTextures.push_back(id);
        return id;
    }

    // Looking straight down at city cell (0, 0) from above, 25 pixels to the metre.
    void LookDownAtFirstCell()
    {
        mpCamera->SetOrtho(-16, 16, -12, 12, 1, 200);
        mpCamera->SetPosition({8, 100, 8});
        mpCamera->LookAt({8, 0, 8}, {0, 0, -1});
    }

    // A cleared frame with the default state, seen through the camera.
    void BeginFrame()
    {
        mpDriver->ClearColor(0, 0, 0, 1);
        mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
        mContext.SetDefaultRenderStateUnilaterally();
        mContext.SetCamera(mpCamera);
    }

    // The colours (0xRRGGBB) drawn where the world points show; none when
    // the frame cannot be read.
    std::vector<uint32> PixelsAt(const std::vector<cQ3DVector3>& points)
    {
        EXPECT_EQ(mpDriver->GetError(), 0u);
        std::vector<uint32> pixels;
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        if (!snapshot)
            return pixels;
        for (const cQ3DVector3& point : points)
        {
            cQ3DVector3 shown;
            mpCamera->Project(point, shown);
            pixels.push_back(snapshot->GetPixel(uint32(shown.x), uint32(shown.y)) & 0x00FFFFFF);
        }
        return pixels;
    }

    cIHBGDriver* mpDriver = nullptr;
    cVQMRenderProperties mProperties;
    cJXAutoRefCount<cQ3DCamera> mpCamera{new cQ3DCamera};
    VQMDrawContext mContext;
    std::vector<uint32> mTextures;
};
