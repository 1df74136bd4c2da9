#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cHBWinPainter;

// A track with a thumb (see cIHBWinSlider). The position is kept as a
// fraction of the range, so the value follows when the range changes.
class cHBWinSlider : public cJXAddedFaces<cHBWinSlider, cHBWin, cIHBWinSlider>
{
public:
    static constexpr uint32 kCLSID = 0x21325208;

    cHBWinSlider();

    cIHBWin* AsIHBWin() override { return this; }
    int GetValue() override;
    bool SetValue(int value) override;
    bool SetMinimumValue(int minimum) override;
    int GetMinimumValue() override { return mMinimum; }
    bool SetMaximumValue(int maximum) override;
    int GetMaximumValue() override { return mMaximum; }
    bool SetDirection(tSliderWindowDirection direction) override;
    bool GetDirection(tSliderWindowDirection& direction) override;
    bool SetImage(cIHBBuffer* image, const cJXRect* pieces) override;
    bool GetImage(cIHBBuffer*& image, cJXRect& piece) override;

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    // The fraction (0 to 1) for a cursor position in window coordinates.
    bool ConvertCursorPositionToPercentage(float& fraction, int32 x, int32 y);
    void CalculateThumbPosition();
    virtual void CalculateAllMetrics();
    int32 GetThumbWidth();
    int32 GetThumbHeight();
    // False while busy or when the fraction stays.
    bool SetPercentage(float fraction);

    float GetPercentage() const { return mFraction; }
    const cJXRect& GetThumbRect() const { return mThumbRect; }
    int32 GetThumbPosition() const { return mThumbPosition; }

protected:
    ~cHBWinSlider() override;

    int32 GetTrackStart() const { return mTrackStart; }
    void SetTrack(int32 start, int32 end);
    int32 Direction() const { return mDirection; }
    cIHBBuffer* Image() const { return mpImage; }
    const cJXRect& PieceRect() const { return mPieceRect; }
    void SetPieceRect(const cJXRect& piece) { mPieceRect = piece; }
    void ReplaceImage(cIHBBuffer* image) { mpImage = image; }
    // The window's rectangle in what painting draws to.
    cJXRect PaintArea();
    cHBWinPainter MakePainter();
    // Notifies the value and repaints; ends the busy guard.
    void ApplyFraction(float fraction);
    void NotifyTarget(uint32 code);
    // Moves the thumb under the cursor (window coordinates).
    void FollowCursor(int32 x, int32 y);
    static int ClampToInt(int64 value);
    // Truncates toward zero; values beyond int become its limits.
    static int ClampToInt(double value);
    virtual void PaintFlat(const cJXRect& area);
    virtual void PaintImage(const cJXRect& area);

private:
    int32 mDirection = Vertical;
    int32 mMinimum = 0;
    int32 mMaximum = 32;
    float mFraction = 0.0f;
    int32 mTrackStart = 0;
    int32 mThumbPosition = 0;
    int32 mTrackEnd = 0;
    cJXRect mThumbRect;
    bool mbBusy = false;
    cJXAutoRefCount<cIHBBuffer> mpImage;
    cJXRect mPieceRect;
    bool mbInitialized = false;
};
