#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

#include <vector>

class cIVQM3DRender;
class cIVQMSimulator;
class cIVQMViewHost;
class cVQMCameraControl;

// How the city view moves: scrolling by keyboard, by the window's edge and
// by tools, with the deceleration that brings it to rest and the lighter
// rendering while it moves; zoom and rotation within the view's limits; and
// the simulation's hidden pause while the view moves.
class cVQMViewScroller
{
public:
    static constexpr uint32 kScrollBeganMessage = 0xCAD61E00;
    static constexpr uint32 kScrollEndedMessage = 0xEAD61E16;
    static constexpr uint64 kHiddenPauseMilliseconds = 2000;

    explicit cVQMViewScroller(cIVQMViewHost& host) : mHost(host) {}

    void SetScrolling(bool on, float angle, float speed);
    bool ScrollStop();
    void KillKeyboardScrolling();
    // The keyboard scroll commands set a direction per axis (-1, 0 or +1);
    // the mouse at the window's edge sets another.
    void SetKeyboardScrollDirection(int32 x, int32 z);
    void RecalcScrollVelocity();
    void EdgeScrollAt(int32 x, int32 y, bool allowed);
    void AdvanceScrolling(float seconds);
    // Answers whether it knew the command.
    bool RunScrollCommand(uint32 command);
    // The scroll rates of the view's tuning exemplar, then the render
    // properties of the ini file and the command line.
    void ReadTunableValues();
    bool IsScrolling() const { return mbScrolling; }
    float GetScrollSpeed() const { return mScrollSpeed; }
    float GetScrollAngle() const { return mScrollAngle; }
    int32 GetKeyboardScrollDirectionX() const { return mKeyboardDirectionX; }
    int32 GetKeyboardScrollDirectionZ() const { return mKeyboardDirectionZ; }

    bool IsHiddenPauseActive() const { return mbHiddenPauseActive; }
    void DoTemporarySimHiddenPause();
    void DoTemporarySimHiddenResume();

    bool SetZoom(int zoom);
    bool ZoomIn();
    bool ZoomOut();
    bool SetZoomLimits(int lowest, int highest);
    bool CanZoomIn();
    bool CanZoomOut();
    bool SetRotation(int rotation);
    bool RotateLeft();
    bool RotateRight();
    bool SetZoomAndRotation(int zoom, int rotation);
    void GetZoomAndRotation(int& zoom, int& rotation);

private:
    cIVQM3DRender* Renderer();
    cIVQMSimulator* Simulator();
    cVQMCameraControl* CameraControl();
    void DoScrollBegin();
    void DoScrollEnd();
    int CurrentVirtualZoom();
    bool AfterViewChange(bool changed);

    cIVQMViewHost& mHost;
    bool mbScrolling = false;
    bool mbDecelerating = false;
    bool mbDecelerationScalesWithSpeed = false;
    bool mbHiddenPauseActive = false;
    bool mbScrollRenderPropertiesSaved = false;
    float mScrollAngle = 0.0f;
    float mScrollSpeed = 0.0f;
    float mScrollDeceleration = 1.0f;
    float mSpeedDecrement = 0.0f;
    float mEdgeScrollSpeed = 0.2f;
    float mKeyboardScrollSpeed = 0.2f;
    int32 mKeyboardDirectionX = 0;
    int32 mKeyboardDirectionZ = 0;
    int32 mEdgeDirectionX = 0;
    int32 mEdgeDirectionZ = 0;
    cJXTimer mHiddenPauseTimer{cJXTimer::kMilliseconds};
    // The render settings in force before a scroll switched some off.
    std::vector<bool> mSavedBoolProperties;
    std::vector<int> mSavedIntProperties;
    std::vector<float> mSavedFloatProperties;
    int32 mZoomLowest = 0;
    int32 mZoomHighest = 5;
};
