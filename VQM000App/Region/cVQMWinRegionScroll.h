#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <functional>

class cIHBBuffer;

// Turns a right-button drag, the keyboard's scroll commands and the pointer at
// the screen's edge into smooth scrolling of the region screen, posted to the
// parent in 1/256 pixel steps: 0x8A4BAC53 when scrolling starts, 0xAAA1CDF2
// with the step, 0x8A4BAC5B when it stops. Once the input stops the view
// glides to a stop within 1 / kMomentumDecay seconds.
class cVQMWinRegionScroll : public cHBWin
{
public:
    static constexpr uint32 kScrollStartedMessage = 0x8A4BAC53;
    static constexpr uint32 kScrollByMessage = 0xAAA1CDF2;
    // The scroll-by message carries pixels in 1/256ths.
    static constexpr uint32 kScrollUnitsPerPixel = 256;
    static constexpr uint32 kScrollStoppedMessage = 0x8A4BAC5B;
    static constexpr uint32 kAnchorMarkerID = 0x48E945B4;
    static constexpr uint32 kCentreCursor = 0xC2A676AC;
    static constexpr float kDefaultKeyboardSpeed = 300.0f;
    // The longest frame the movement is integrated over, in seconds.
    static constexpr float kLongestFrame = 0.2f;

    // Milliseconds from a monotonic clock.
    using tClock = std::function<uint64()>;

    cVQMWinRegionScroll();

    bool Init() override;
    bool Shutdown() override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBPaint() override;

    // Starts a drag anchored at (x, y) and shows the anchor marker there.
    void SetMouseScroll(int32 x, int32 y);
    // The cursor of the ID from the window manager; nothing without one.
    void SetCursorByID(uint32 cursorID);

    // Moves the view by one frame of the clock's time.
    void Step();

    void SetClock(tClock clock) { mClock = std::move(clock); }
    void SetKeyboardVelocity(float x, float y)
    {
        mKeyboardVelocityX = x;
        mKeyboardVelocityY = y;
    }
    float GetKeyboardSpeed() const { return mKeyboardSpeed; }
    float GetKeyboardVelocityX() const { return mKeyboardVelocityX; }
    float GetKeyboardVelocityY() const { return mKeyboardVelocityY; }
    void SetTuning(uint32 deadZone, uint32 fullSpeedDistance, float divisor);
    float GetDragVelocityX() const { return mDragVelocityX; }
    float GetDragVelocityY() const { return mDragVelocityY; }
    uint32 GetCursorID() const { return mCursorID; }
    bool IsDragging() const { return mbDragging; }

protected:
    ~cVQMWinRegionScroll() override = default;
    // Posts a scroll message to the parent.
    virtual void Notify(uint32 type, int32 dx, int32 dy);
    // The keyboard speed to add for the pointer at an edge of a full screen.
    virtual void AddEdgeScrolling(float& vx, float& vy);

private:
    void RemoveAnchorMarker();
    bool LoadAnchorImage();
    uint32 CursorForDistance(float dx, float dy) const;
    void Glide(float dt, float& mx, float& my);

    uint32 mCursorID = 0;
    int32 mAnchorX = 0;
    int32 mAnchorY = 0;
    float mMomentumX = 0.0f;
    float mMomentumY = 0.0f;
    float mDecayX = 0.0f;
    float mDecayY = 0.0f;
    float mDragVelocityX = 0.0f;
    float mDragVelocityY = 0.0f;
    float mKeyboardVelocityX = 0.0f;
    float mKeyboardVelocityY = 0.0f;
    float mKeyboardSpeed = kDefaultKeyboardSpeed;
    bool mbScrollAnnounced = false;
    bool mbDragging = false;
    cJXAutoRefCount<cIHBBuffer> mpAnchorImage;
    uint32 mDeadZone = 10;
    uint32 mFullSpeedDistance = 32;
    float mMomentumDecay = 5.0f;
    float mSpeedDivisor = 3.0f;
    tClock mClock;
    uint64 mLastFrameMs = 0;
    bool mbFrameTimerStarted = false;
};
