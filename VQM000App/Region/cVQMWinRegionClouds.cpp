/*
 * Keeps a list of drifting clouds and draws them as translucent squares. HBPaint sets the driver
 * up once a paint, then hands it to Step, which may add a cloud, drops those past the right edge,
 * draws the others and moves them. InitCloud reads the area, drift and opacity as they stand at
 * that moment, so a later change of drift or opacity leaves existing clouds alone. The textures
 * are fetched in Init and outlive Shutdown; they go when they are loaded again or the window is
 * destroyed.
 */
#include "VQM000App/Region/cVQMWinRegionClouds.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Region/VQMMonotonicClock.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Position, colour and texture position: the driver's vertex format 10.
struct cCloudVertex
{
    // The driver reads this struct as raw memory, so the order and sizes of the fields must match
    // kGDVertexFormatV3F_C4UB_T2F: 12 bytes, then 4, then 8, which is 24 to a vertex.
    float x, y, z;
    uint32 color;
    float u, v;
};

// Most clouds an area holds, whatever its size.
constexpr double kMostClouds = 1 << 16;
constexpr float kLowestSpeed = 5.0f;
constexpr float kSpeedRange = 5.0f;
} // namespace

cVQMWinRegionClouds::cVQMWinRegionClouds() : mClock(VQMMonotonicMilliseconds)
{
    SetFlag(PBuff, false);
    SetFlag(IgnoreMouse, true);
}

cVQMWinRegionClouds::~cVQMWinRegionClouds()
{
    Shutdown();
    ReleaseTextures();
}

bool cVQMWinRegionClouds::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    SetID(kWindowID);
    LoadTextures();
    if (cIHBWin* main = GetMainWindow())
    {
        SetArea(0, 0, main->GetW(), main->GetH());
        mX0 = 0.0f;
        mY0 = 0.0f;
        mX1 = float(main->GetW());
        mY1 = float(main->GetH());
    }
    return true;
}

bool cVQMWinRegionClouds::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    return cHBWin::Shutdown();
}

void cVQMWinRegionClouds::LoadTextures()
{
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    ReleaseTextures();
    if (!factory)
        return;
    for (int32 index = 0; index < kTextureCount; ++index)
        factory->GetBinding(kFirstTextureID + uint32(index), &mpTextures[index]);
}

void cVQMWinRegionClouds::ReleaseTextures()
{
    for (cQ3DTextureBinding*& texture : mpTextures)
    {
        if (texture)
            texture->Release();
        texture = nullptr;
    }
}

bool cVQMWinRegionClouds::HasTextures() const
{
    // All four are required because a cloud may carry any index from 0 to 3, and DrawCloud uses
    // its texture without a null test.
    return std::all_of(std::begin(mpTextures), std::end(mpTextures), [](auto* texture) { return texture; });
}

void cVQMWinRegionClouds::SetDriftVector(float x, float y)
{
    const float length = std::hypot(x, y);
    // Written as a negation so that a NaN length is refused too; a zero, NaN or infinite vector
    // keeps the former direction. Otherwise only the direction counts: (3, 4) becomes (0.6, 0.8).
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    mDriftX = x / length;
    mDriftY = y / length;
}

void cVQMWinRegionClouds::SetOpacityRange(uint8 minimum, uint8 maximum)
{
    mOpacityMinimum = minimum;
    mOpacityMaximum = maximum;
}

void cVQMWinRegionClouds::InitCloud(cCloud& cloud)
{
    // Starts one whole square left of the area, so the cloud slides into view instead of popping
    // up.
    cloud.x = mX0 - kCloudSize;
    cloud.y = mY0 - kCloudSize + float(mRandom.RandomDoubleUniform()) * (mY1 - mY0);
    const float speed = float(mRandom.RandomDoubleUniform()) * kSpeedRange + kLowestSpeed;
    cloud.dx = mDriftX * speed;
    cloud.dy = mDriftY * speed;
    cloud.texture = int32(mRandom.RandomUint32Uniform(kTextureCount));
    // A maximum at or below the minimum gives each new cloud the minimum. With 32 and 64 the range
    // is 32, and opacities run from 32 to 63.
    const uint32 range = mOpacityMaximum > mOpacityMinimum ? mOpacityMaximum - mOpacityMinimum : 0;
    cloud.opacity = uint8(mOpacityMinimum + (range ? mRandom.RandomUint32Uniform(range) : 0));
}

void cVQMWinRegionClouds::SetCloudArea(float x0, float y0, float x1, float y1)
{
    mX0 = x0;
    mY0 = y0;
    mX1 = x1;
    mY1 = y1;
    mClouds.clear();
    // An empty (or unmeasurable) area holds no clouds.
    const double count = std::min(double(x1 - x0) * double(y1 - y0) / kAreaPerCloud, kMostClouds);
    // A 1024 x 768 area gives 786432 / 16384 = 48 clouds. The negated tests also turn away NaN
    // before count is converted to int32.
    if (!(x1 > x0) || !(y1 > y0) || !(count >= 1.0))
        return;
    for (int32 made = 0; made < int32(count); ++made)
    {
        cCloud cloud;
        InitCloud(cloud);
        // Replaces InitCloud's start at the left edge: with x from 0 to 1024 the clouds lie
        // between -128 and 768.
        cloud.x = x0 - kCloudSize + float(mRandom.RandomDoubleUniform()) * (x1 - x0 - kCloudSize);
        mClouds.push_front(cloud);
    }
}

float cVQMWinRegionClouds::FrameSeconds()
{
    const uint64 now = mClock();
    if (!mbStopwatchRunning)
    {
        mbStopwatchRunning = true;
        mLastFrameMs = now;
        return 0.0f;
    }
    // A clock that steps back counts as no time, instead of wrapping round to a huge unsigned
    // difference. A long pause is cut to 200 ms, so a cloud moves about 2 pixels at most in one
    // frame.
    const uint64 elapsed = now >= mLastFrameMs ? now - mLastFrameMs : 0;
    mLastFrameMs = now;
    return float(std::min(elapsed, kLongestFrameMs)) / 1000.0f;
}

void cVQMWinRegionClouds::SetDriverState(cIHBGDriver* driver)
{
    driver->Disable(kGDStateCullFace);
    driver->Disable(kGDStateAlphaTest);
    driver->Enable(kGDStateBlend);
    driver->Disable(kGDStateDepthTest);
    driver->Enable(kGDStateTexture);
    driver->BlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha);
    driver->TexStage(0);
    driver->TexStageCoord(kGDTexCoordFromVertex);
    driver->TexStageMatrix(nullptr, 3, 2, eGDTexMatFlags(1));
}

void cVQMWinRegionClouds::DrawCloud(cIHBGDriver* driver, const cCloud& cloud)
{
    const float x = cloud.x - float(mOffset.x);
    const float y = cloud.y - float(mOffset.y);
    const uint32 color = uint32(cloud.opacity) << 24 | 0xFFFFFF;
    const cCloudVertex square[4] = {{x, y, 0.0f, color, 0.0f, 0.0f},
                                    {x + kCloudSize, y, 0.0f, color, 1.0f, 0.0f},
                                    {x, y + kCloudSize, 0.0f, color, 0.0f, 1.0f},
                                    {x + kCloudSize, y + kCloudSize, 0.0f, color, 1.0f, 1.0f}};
    driver->InterleavedArrays(kGDVertexFormatV3F_C4UB_T2F, 0, square);
    driver->SetTexture(0, mpTextures[cloud.texture]->GetTextureID());
    driver->TexParameter(eGDTextureTarget(0), eGDTextureParamType(0), eGDTextureParam(1));
    driver->TexParameter(eGDTextureTarget(0), eGDTextureParamType(1), eGDTextureParam(1));
    driver->TexEnv(eGDTextureEnvTarget(0), eGDTextureEnvParamType(0), eGDTextureEnvModeParam(1));
    driver->DrawArrays(kGDPrimTriangleStrip, 0, 4);
}

void cVQMWinRegionClouds::Step(cIHBGDriver* driver)
{
    const float dt = FrameSeconds();
    // The chance is per call, not per second: at 60 frames a second it averages one new cloud in
    // about five and a half seconds.
    if (mRandom.RandomDoubleUniform() < kNewCloudChance)
    {
        cCloud cloud;
        InitCloud(cloud);
        mClouds.push_front(cloud);
    }
    for (auto cloud = mClouds.begin(); cloud != mClouds.end();)
    {
        if (cloud->x >= mX1)
        {
            cloud = mClouds.erase(cloud);
            continue;
        }
        if (driver && HasTextures())
            DrawCloud(driver, *cloud);
        cloud->x += cloud->dx * dt;
        cloud->y += cloud->dy * dt;
        ++cloud;
    }
}

bool cVQMWinRegionClouds::HBPaint()
{
    cIHBGraphicSystem2* graphics = WL::spGS2;
    cIHBGDriver* driver = graphics ? graphics->GetGDriver() : nullptr;
    // Without the textures or a driver Step is not called either, so the clouds stand still until
    // they can be drawn.
    if (!HasTextures() || !driver)
        return true;
    SetDriverState(driver);
    Step(driver);
    return true;
}
