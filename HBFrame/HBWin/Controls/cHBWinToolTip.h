#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinToolTip.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBBuffer;

// The tool-tip window: a child of the main window that draws the tip text,
// kept as its caption, from an off-screen buffer of at most 256 x 64 pixels.
// It never takes the mouse.
class cHBWinToolTip : public cIHBWinToolTip, public cHBWin
{
public:
    static constexpr int32 kMaxWidth = 256;
    static constexpr int32 kMaxHeight = 64;
    // Kept between a tip and the main window's edges.
    static constexpr int32 kEdgeMargin = 2;

    cHBWinToolTip();

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    cIHBWin* AsIHBWin() override { return this; }
    void SetFont(cIHBFont* font, int8 hGutter, int8 vGutter) override;
    void CopyTipInfo(const tHBTipInfo& info) override;

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool IsPointInWindowScreenCoordinates(int32, int32) override { return false; }
    bool IsPointInWindowWindowCoordinates(int32, int32) override { return false; }
    bool IsPointInWindowParentCoordinates(int32, int32) override { return false; }

    // Where the text was rendered in the buffer; the window's size.
    const cJXRect& GetContentArea() const { return mContent; }
    cIHBBuffer* GetTipBuffer() const { return mpBuffer; }

protected:
    ~cHBWinToolTip() override;

private:
    // The caption shortened to fit the widest tip.
    void SetShortenedCaption(const cIHBString& text);
    // The native form of a 0xRRGGBB colour in the buffer's format.
    uint32 Native(uint32 rgb) const;
    bool Render();
    void MeasureContent();
    void DrawOutline();
    cJXPoint Placement(int32 width, int32 height) const;
    void PlaceInsideMainWindow();

    cJXAutoRefCount<cIHBFont> mpFont;
    int8 mHGutter = 0;
    int8 mVGutter = 0;
    cJXAutoRefCount<cIHBBuffer> mpBuffer;
    cJXRect mContent;
    cJXRect mAnchor;
    uint32 mTextColor = 0;
    uint32 mBackgroundColor = 0;
    uint32 mOutlineColor = 0;
    uint32 mTipFlags = 0;
};
