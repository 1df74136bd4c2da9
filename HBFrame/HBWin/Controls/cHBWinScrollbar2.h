#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar2.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <memory>

class cJXCallbackTimer;

// The skinned scroll bar (see cIHBWinScrollbar2). Each of its three images
// holds four states (disabled, normal, hovered, pressed) and is cut into two
// end caps and a middle that is tiled, so the bar and its thumb stretch to
// any length. Holding an arrow or the track repeats the step: the first
// repeat 300 ms after the press, then every 70 ms. The repeat timer's
// callback only posts to the bar; every change happens on the main thread.
class cHBWinScrollbar2 : public cJXAddedFaces<cHBWinScrollbar2, cHBWin, cIHBWinScrollbar2>
{
public:
    static constexpr uint32 kCLSID = 0x4B42DA5D;
    static constexpr uint32 Scrollbar2Repeat = 0x8B443261;
    static constexpr unsigned kFirstRepeatDelay = 300;
    static constexpr unsigned kRepeatPeriod = 70;

    // What lies under a point; the first arrow is the top or left one.
    enum tPart : uint8
    {
        PartNone = 0,
        PartFirstArrow = 1,
        PartTrackBefore = 2,
        PartTrackAfter = 3,
        PartSecondArrow = 4,
        PartThumb = 5,
    };

    cHBWinScrollbar2();

    cIHBWin* AsIHBWin() override { return this; }
    bool SetOrientation(int orientation) override;
    bool GetOrientation(int& orientation) override;
    bool SetValue(int value, bool notify) override;
    int GetValue() override { return mValue; }
    bool GetValue(int& value) override;
    bool SetMinimumValue(int minimum) override;
    bool GetMinimumValue(int& minimum) override;
    bool SetMaximumValue(int maximum) override;
    bool GetMaximumValue(int& maximum) override;
    bool SetVisibleRange(int range) override;
    bool GetVisibleRange(int& range) override;
    bool SetPageOverlapRange(int range) override;
    bool GetPageOverlapRange(int& range) override;
    bool SetIncrementDelta(int delta) override;
    bool GetIncrementDelta(int& delta) override;
    bool SetArrowsImage(cIHBBuffer* image) override;
    cIHBBuffer* GetArrowsImage() override { return mpArrowsImage; }
    bool SetContainerImage(cIHBBuffer* image) override;
    cIHBBuffer* GetContainerImage() override { return mpContainerImage; }
    bool SetThumbImage(cIHBBuffer* image) override;
    cIHBBuffer* GetThumbImage() override { return mpThumbImage; }
    bool GetMinimumSize(cJXSize& size) override;

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    // A bar sized by its images keeps their thickness across.
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    // Losing the capture ends a press, and with it the repeat.
    bool HBOnCaptureChanged(cIHBWin* lost, cIHBWin* gained) override;

    // Arrow length, caps and minimum size from the images.
    void CalcImageSizes();
    // Thumb position and length from the value and the bar's length.
    void CalcPositions();
    // The part under a point in window coordinates.
    tPart PickPart(int32 x, int32 y);
    // On the repeat timer's thread: posts Scrollbar2Repeat to the bar.
    static void TimerCallback(void* window);

    int32 GetArrowLength() const { return mArrowLength; }
    int32 GetThumbPosition() const { return mThumbPosition; }
    int32 GetThumbLength() const { return mThumbLength; }
    tPart GetHoveredPart() const { return tPart(mHoveredPart); }
    tPart GetPressedPart() const { return tPart(mPressedPart); }

protected:
    ~cHBWinScrollbar2() override;

private:
    enum tDirty : uint8
    {
        DirtyImageSizes = 0x1,
        DirtyPositions = 0x2,
    };
    // The state columns (or rows) of an image.
    enum tState : int32
    {
        StateDisabled = 0,
        StateNormal = 1,
        StateHovered = 2,
        StatePressed = 3,
    };

    bool IsVertical() const { return mOrientation != Horizontal; }
    // Extents of an image along the bar and across it.
    int64 Along(cIHBBuffer* image) const;
    int64 Across(cIHBBuffer* image) const;
    int64 Length();
    int64 Thickness();
    int64 Range() const;
    int64 PageStep() const;
    // A rectangle given along and across the bar, in window coordinates.
    cJXRect Oriented(int64 alongStart, int64 acrossStart, int64 alongEnd, int64 acrossEnd) const;

    void Changed(uint8 dirty);
    bool SetBound(int32& bound, int32 value);
    bool ReplaceImage(cJXAutoRefCount<cIHBBuffer>& slot, cIHBBuffer* image);
    void TakeSystemImages();
    void Step(uint8 part);
    void DragThumbTo(int64 along);
    void UpdateHover(int32 x, int32 y);
    void StartRepeat();
    void SwitchToRepeatPeriod();
    void EndPress();

    tState ArrowState(uint8 arrow);
    tState ThumbState();
    void PaintImages(cIHBDrawContext* context);
    void PaintArrowImages(cIHBDrawContext* context);
    void PaintContainerImage(cIHBDrawContext* context);
    void PaintThumbImage(cIHBDrawContext* context);
    // Caps at both ends of the span and the middle tiled between them.
    void PaintCapped(cIHBDrawContext* context, cIHBBuffer* image, int64 stateOffset, int64 stateExtent,
                     int64 cap, int64 start, int64 end);
    void PaintProcedural(cIHBDrawContext* context);
    void PaintProceduralArrow(cIHBDrawContext* context, uint8 arrow, const cJXRect& box);
    void PaintProceduralThumb(cIHBDrawContext* context, const cJXRect& box);

    int32 mValue = 0;
    int32 mMinimum = 0;
    int32 mMaximum = 256;
    int32 mVisibleRange = 16;
    int32 mPageOverlap = 1;
    int32 mIncrementDelta = 1;
    cJXAutoRefCount<cIHBBuffer> mpArrowsImage;
    cJXAutoRefCount<cIHBBuffer> mpContainerImage;
    cJXAutoRefCount<cIHBBuffer> mpThumbImage;
    int32 mArrowLength = 0;
    int32 mContainerCap = 0;
    int32 mThumbCap = 0;
    cJXSize mMinimumSize;
    int32 mThumbPosition = 0;
    int32 mThumbLength = 1;
    int32 mDragOffset = 0;
    uint8 mDirty = 0;
    uint8 mOrientation = Vertical;
    uint8 mHoveredPart = PartNone;
    uint8 mPressedPart = PartNone;
    std::unique_ptr<cJXCallbackTimer> mpRepeatTimer;
};
