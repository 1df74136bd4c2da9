#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <functional>
#include <list>

class cIHBGDriver;
class cQ3DTextureBinding;

// Soft clouds drifting over the region screen, drawn by the 3D driver as
// textured, alpha-blended squares of 128 x 128 pixels. Setting the cloud
// area scatters one cloud per 128 x 128 pixels over it; each drifts along a
// common direction at its own speed, goes once it has crossed the area's
// right edge, and now and then a new one enters at the left edge. The window
// ignores the mouse.
class cVQMWinRegionClouds : public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0x6A0AF41D;
    static constexpr uint32 kFirstTextureID = 0x4A624656;
    static constexpr int32 kTextureCount = 4;
    static constexpr float kCloudSize = 128.0f;
    static constexpr float kAreaPerCloud = kCloudSize * kCloudSize;
    // The longest frame the clouds move over, in milliseconds.
    static constexpr uint64 kLongestFrameMs = 200;
    static constexpr double kNewCloudChance = 0.003;

    struct cCloud
    {
        float x = 0.0f;
        float y = 0.0f;
        float dx = 0.0f;
        float dy = 0.0f;
        int32 texture = 0;
        uint8 opacity = 0;
    };

    // Milliseconds from a monotonic clock.
    using tClock = std::function<uint64()>;

    cVQMWinRegionClouds();

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;

    // Subtracted from every cloud's position when drawing: the region view's
    // scroll position.
    void SetOffset(const cJXPoint& offset) { mOffset = offset; }
    // Replaces every cloud with new ones scattered over the area; an empty
    // area holds none.
    void SetCloudArea(float x0, float y0, float x1, float y1);
    void SetDriftVector(float x, float y);
    // For clouds made from now on; the maximum itself is never drawn.
    void SetOpacityRange(uint8 minimum, uint8 maximum);
    // A new cloud at the area's left edge.
    void InitCloud(cCloud& cloud);

    // One frame: new clouds by chance, those past the right edge gone, each
    // drawn through the driver when there is one, then moved by the time
    // since the last frame.
    void Step(cIHBGDriver* driver);

    void SetClock(tClock clock) { mClock = std::move(clock); }
    void SeedRandom(uint32 seed) { mRandom.Seed(seed); }
    const std::list<cCloud>& GetClouds() const { return mClouds; }

protected:
    ~cVQMWinRegionClouds() override;

private:
    bool HasTextures() const;
    void LoadTextures();
    void ReleaseTextures();
    float FrameSeconds();
    void SetDriverState(cIHBGDriver* driver);
    void DrawCloud(cIHBGDriver* driver, const cCloud& cloud);

    tClock mClock;
    uint64 mLastFrameMs = 0;
    bool mbStopwatchRunning = false;
    cJXPoint mOffset{0, 0};
    float mX0 = 0.0f;
    float mY0 = 0.0f;
    float mX1 = 0.0f;
    float mY1 = 0.0f;
    float mDriftX = 1.0f;
    float mDriftY = 0.0f;
    uint8 mOpacityMinimum = 32;
    uint8 mOpacityMaximum = 64;
    std::list<cCloud> mClouds;
    cQ3DTextureBinding* mpTextures[kTextureCount] = {};
    cJXRandom mRandom;
};
