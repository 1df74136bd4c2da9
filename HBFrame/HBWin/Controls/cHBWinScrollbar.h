/*
 * Declares a scrollbar built on the slider, which keeps the value, the range and the thumb, while
 * this class adds the arrows, the steps and the hit test. The slider and the scrollbar interface
 * are both bases and share some method names, so several one-line overrides send both to the
 * slider's version. The mouse handlers and HBPaint work together through the pressed part, the
 * flag beside it and the timer.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

// A slider with arrows, line and page steps, paging on the track and
// auto-repeat (see cIHBWinScrollbar). The repeat is driven by painting: while
// a part is held the bar repaints every frame and steps again each time more
// than 200 ms have passed.
class cHBWinScrollbar : public cHBWinSlider, public cIHBWinScrollbar
{
public:
    static constexpr uint32 kCLSID = 0x61325A2E;
    static constexpr uint32 kRepeatMilliseconds = 200;

    enum tScrollHitTestResult : int32
    {
        // HBPaint tests for the repeating parts as a range from HitPreviousArrow to HitTrackAfter,
        // so keep those four together and the other two outside.
        HitNone = 0,
        HitPreviousArrow = 1,
        HitNextArrow = 2,
        HitTrackBefore = 3,
        HitTrackAfter = 4,
        HitThumb = 5,
    };

    cHBWinScrollbar();

    // Counts by hand: its identity and count build on its base cHBWinSlider.
    bool QueryInterface(uint32 iid, void** out) override;
    // Overrides the method for both bases, so a reference taken through either one lands in the
    // same count.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    cIHBWin* AsIHBWin() override { return this; }
    cIHBWinSlider* AsIHBWinSlider() override { return this; }
    bool SetValue(int value) override { return cHBWinSlider::SetValue(value); }
    int GetValue() override { return cHBWinSlider::GetValue(); }
    bool SetMinMax(int minimum, int maximum) override;
    bool GetMinMax(int& minimum, int& maximum) override;
    bool SetOrientation(int orientation) override;
    int GetOrientation() override;
    bool SetPageSize(int size) override;
    int GetPageSize() override;
    bool SetLineSize(int size) override;
    int GetLineSize() override;
    bool SetLineAndPageCount(unsigned lines, unsigned pages) override;
    bool GetLineAndPageCount(unsigned& lines, unsigned& pages) override;
    bool ImageSetup(const cJXRect& pieces, cIHBBuffer* image, int unused) override;
    bool GetImage(cJXRect& piece, cIHBBuffer*& image, int& unused) override;
    // Same data as the overload above with the arguments swapped; this one goes straight to the
    // slider.
    bool GetImage(cIHBBuffer*& image, cJXRect& piece) override
    {
        return cHBWinSlider::GetImage(image, piece);
    }
    bool GetMinMaxInfo(cJXRect& limits) override;
    bool SetImage(cIHBBuffer* image, const cJXRect* pieces) override;

    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    void CalculateAllMetrics() override;

    void MoveLinePrevious();
    void MoveLineNext();
    void MovePagePrevious();
    void MovePageNext();
    // Which part lies under a point in window coordinates; false outside.
    bool DoCursorPositionHitTest(tScrollHitTestResult& part, int32 x, int32 y);
    // The arrows take the thumb's size, which is why the track limits and the smallest length can
    // be worked out from the thumb alone.
    int32 GetPrevNextButtonWidth() { return GetThumbWidth(); }
    int32 GetPrevNextButtonHeight() { return GetThumbHeight(); }
    int GetCurrentLine();
    int GetValueOfGivenLine(unsigned line);
    int GetCurrentPage();
    int GetValueOfGivenPage(unsigned page);

    int32 GetPressedPart() const { return mPressedPart; }

protected:
    ~cHBWinScrollbar() override;

private:
    // Widened before subtracting, because the distance from the lowest to the highest int does not
    // fit in an int.
    int64 Range() { return int64(GetMaximumValue()) - GetMinimumValue(); }
    int32 LineStep();
    int32 PageStep();
    void StepBy(int64 delta);
    void StepPressedPart();
    int CurrentStepOf(uint32 count);
    int ValueOfStep(uint32 count, unsigned step);
    int32 ArrowSize();
    int32 Length();
    void PaintFlat(const cJXRect& area) override;
    void PaintImage(const cJXRect& area) override;

    // How many steps the range is divided into, not how large a step is.
    uint32 mLineCount = 32;
    uint32 mPageCount = 32;
    cJXTimer mRepeatTimer{cJXTimer::kMilliseconds};
    int32 mPressedPart = HitNone;
    // Has meaning only while a part is held; HBPaint reads it together with the pressed part, so
    // the starting true sets off nothing.
    bool mbOverPressedPart = true;
};
