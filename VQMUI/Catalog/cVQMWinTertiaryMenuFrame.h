#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMUI/Catalog/cIVQMWinTertiaryMenuFrame.h"

#include <memory>

// The frame of a build menu (see cIVQMWinTertiaryMenuFrame). It composes
// its picture once into a buffer of its own and repaints from it; only its
// arrow strip is its own area, so the pointer and the catalog over the
// strip get the mouse themselves.
class cVQMWinTertiaryMenuFrame
    : public cJXAddedFaces<cVQMWinTertiaryMenuFrame, cHBWin, cIVQMWinTertiaryMenuFrame>
{
public:
    static constexpr uint32 kInitialScrollRepeatPeriodMS = 300;
    static constexpr uint32 kScrollRepeatPeriodMS = 100;

    cVQMWinTertiaryMenuFrame();
    cVQMWinTertiaryMenuFrame(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    cIHBWin* AsIHBWin() override { return this; }
    void SetBackgroundImage(cIHBBuffer* image, int32 stripWidth, int32 capHeight, int32 pointerWidth,
                            int32 pointerHeight, int32 overlap, int32 offsetX, int32 offsetY) override;
    void PositionFrame(int32 contentWidth, int32 contentHeight, int32 anchorX, int32 anchorY, int32 topLimit,
                       int32 bottomLimit) override;
    void GetContentRect(cJXRect& rect) override { rect = mContentRect; }
    void EnableScrollArrow(bool up, bool down) override;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool IsPointInWindowWindowCoordinates(int32 x, int32 y) override;
    bool IsPointInWindowScreenCoordinates(int32 x, int32 y) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;

protected:
    ~cVQMWinTertiaryMenuFrame() override;

private:
    enum eArrow : int32
    {
        kNoArrow = 0,
        kUpArrow = 1,
        kDownArrow = 2,
    };
    // The repeat timer's tick, posted to the frame itself so that the
    // request and the period change happen on the main thread.
    static constexpr uint32 kRepeatTick = 0x8A25CE2D;

    static void ScrollContentCallback(void* frame);
    void PostScrollRequest();
    // 0 disabled, 1 normal, 2 pressed, 3 under the mouse.
    int32 ArrowState(eArrow arrow, bool enabled) const;
    eArrow ArrowAt(int32 x, int32 y) const;
    int32 FrameWidth() const { return mPointerWidth + mStripWidth - mOverlap; }
    void Changed();
    bool HasUsableBackground() const;
    // False, with no picture kept, when the atlas cannot make a frame.
    bool Compose();
    void ReleaseImages();

    cJXAutoRefCount<cIHBBuffer> mpBackground;
    cJXAutoRefCount<cIHBBuffer> mpComposed;
    int32 mStripWidth = 0;
    int32 mCapHeight = 0;
    int32 mMiddleHeight = 0;
    int32 mPointerWidth = 0;
    int32 mPointerHeight = 0;
    int32 mOverlap = 0;
    int32 mOffsetX = 0;
    int32 mOffsetY = 0;
    int32 mPointerOffset = 0;
    cJXRect mContentRect;
    bool mbDirty = false;
    bool mbUpEnabled = false;
    bool mbDownEnabled = false;
    eArrow mHovered = kNoArrow;
    eArrow mPressed = kNoArrow;
    bool mbInitialized = false;
    std::unique_ptr<cJXCallbackTimer> mpRepeatTimer;
};
