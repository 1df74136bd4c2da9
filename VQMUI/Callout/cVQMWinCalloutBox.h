#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

class cHBWinSurface;

// The game's pointing information panel (see cIVQMWinCalloutBox). The
// window covers the whole main window, lets the mouse through and paints
// only the box. Its background is a 5 x 5 atlas of equal tiles: corners,
// edges, a title band and a body, and the four arrow pieces. Painting runs
// up to three cached passes, chosen by what changed since the last paint:
// the layout (measuring and drawing the texts into the text buffer), the
// placement (the side of the point and the rectangles), and the frame
// (composing the framed box and its arrow). A paint with nothing changed
// only blits what is cached.
class cVQMWinCalloutBox : public cJXAddedFaces<cVQMWinCalloutBox, cHBWin, cIVQMWinCalloutBox>
{
public:
    static constexpr uint32 kWindowID = 0x2AAB8CC1;
    static constexpr uint32 kDefaultFontStyle = 0x68963C4C;
    // Tile size when there is no usable background image.
    static constexpr int32 kDefaultTile = 16;
    static constexpr int32 kDefaultMarginX = 8;
    static constexpr int32 kDefaultMarginY = 3;
    static constexpr int32 kMaxTextWidth = 250;
    // The default constraint keeps this far inside the main window.
    static constexpr int32 kConstraintInset = 16;

    enum eDirty : uint32
    {
        kDirtyLayout = 1,
        kDirtyPlacement = 2,
        kDirtyFrame = 4,
    };
    // Where the box stands relative to its point.
    enum eSide : uint8
    {
        kSideLeft = 0,
        kSideAbove = 1,
        kSideRight = 2,
        kSideBelow = 3,
        kSideNone = 4,
    };

    cVQMWinCalloutBox();
    cVQMWinCalloutBox(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    // A new box with one reference for the caller: the maker the game
    // installs for VQMWinCalloutBoxes.
    static cIVQMWinCalloutBox* Make();

    cIHBWin* AsIHBWin() override { return this; }
    void SetBackgroundImage(cIHBBuffer* image, int32 marginX, int32 marginY) override;
    cIHBBuffer* GetBackgroundImage() override { return mpBackground; }
    void SetTitle(const cIHBString& title) override;
    const cIHBString& GetTitle() override { return mTitle; }
    void SetText(const cIHBString& text) override;
    const cIHBString& GetText() override { return mText; }
    void SetTitleFontStyle(uint32 style) override;
    void SetTextFontStyle(uint32 style) override;
    void SetIcon(cIHBBuffer* icon) override;
    cIHBBuffer* GetIcon() override { return mpIcon; }
    void SetIconMeter(cIHBBuffer* image, uint32 count, float fraction) override;
    void SetPointOfInterest(const cJXPoint& point) override;
    const cJXPoint& GetPointOfInterest() override { return mPoint; }
    void SetAvoidanceRect(const cJXRect& rect) override;
    const cJXRect& GetAvoidanceRect() override { return mAvoidance; }
    void SetConstraintRect(const cJXRect& rect) override;
    const cJXRect& GetConstraintRect() override { return mConstraint; }

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;

    // What the last paint settled.
    uint8 GetSide() const { return mSide; }
    const cJXRect& GetBoxRect() const { return mBoxRect; }
    const cJXRect& GetFrameRect() const { return mFrameRect; }
    const cJXRect& GetArrowRect() const { return mArrowRect; }
    const cJXRect& GetMeterRect() const { return mMeterRect; }
    int32 GetBoxWidth() const { return mBoxWidth; }
    int32 GetBoxHeight() const { return mBoxHeight; }
    float GetMeterFraction() const { return mMeterFraction; }
    uint32 GetDirtyBits() const { return mDirty; }

protected:
    ~cVQMWinCalloutBox() override;

private:
    void Changed(uint32 dirty);
    // Holds the image in the slot with magenta see-through; false when it
    // was the one held already.
    bool HoldImage(cJXAutoRefCount<cIHBBuffer>& slot, cIHBBuffer* image);
    void HoldFont(cJXAutoRefCount<cIHBFont>& slot, uint32 style);
    void SetDefaultArea();
    void ReleaseContent();

    // The background when it can be cut into tiles, else null.
    cIHBBuffer* Atlas() const;
    int32 TileWidth() const;
    int32 TileHeight() const;
    cJXRect Tile(int32 column, int32 row, int32 columns = 1, int32 rows = 1) const;

    // The layout pass.
    void Layout();
    void MeasureTexts(cJXRect& titleArea, cJXRect& textArea);
    void MeasureMeter(const cJXRect& titleArea);
    void DrawTextBlock(const cJXRect& titleArea, const cJXRect& textArea);
    void FillTextBackground();
    // The placement pass.
    void Place();
    uint8 ChooseSide(int32 boxWidth, int32 boxHeight) const;
    void PlaceBesideThePoint(uint8 side, int32 boxWidth, int32 boxHeight);
    void PlaceAboveOrBelowThePoint(uint8 side, int32 boxWidth, int32 boxHeight);
    // The frame pass.
    void ComposeFrame();
    void DrawFrameTiles(const cJXRect& box);
    void DrawFrameRow(int32 top, int32 bottom, int32 row, const cJXRect& box);
    cJXRect ArrowPiece() const;
    // Every paint.
    void BltCached(cHBWinSurface& surface, const cJXPoint& origin);
    void BltMeter(cHBWinSurface& surface, const cJXPoint& origin);

    cJXRect mConstraint;
    cJXPoint mPoint;
    cJXString mTitle;
    cJXString mText;
    cJXRect mAvoidance{-28, -28, 28, 28};
    uint32 mDirty = 0;
    cJXAutoRefCount<cIHBBuffer> mpBackground;
    cJXAutoRefCount<cIHBBuffer> mpIcon;
    cJXAutoRefCount<cIHBBuffer> mpMeterImage;
    cJXAutoRefCount<cIHBFont> mpTitleFont;
    cJXAutoRefCount<cIHBFont> mpTextFont;
    cJXAutoRefCount<cIHBBuffer> mpTextBuffer;
    cJXAutoRefCount<cIHBBuffer> mpFrameBuffer;
    int32 mMarginX = kDefaultMarginX;
    int32 mMarginY = kDefaultMarginY;
    int32 mBlockWidth = 0;
    int32 mBlockHeight = 0;
    int32 mBoxWidth = 0;
    int32 mBoxHeight = 0;
    int32 mIconReserve = 0;
    uint8 mSide = kSideNone;
    cJXRect mFrameRect;
    cJXRect mBoxRect;
    cJXRect mArrowRect;
    cJXRect mMeterRect;
    uint32 mMeterCount = 0;
    int32 mTitleBandHeight = 0;
    float mMeterFraction = 0.0f;
};
