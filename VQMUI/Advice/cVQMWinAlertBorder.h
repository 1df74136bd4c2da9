#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMUI/Advice/cIVQMWinAlertBorder.h"

// The frame along the city view's edges (see cIVQMWinAlertBorder), drawn
// while the render property for alert borders is on.
class cVQMWinAlertBorder : public cHBWin, public cIVQMWinAlertBorder
{
public:
    static constexpr uint32 kCLSID = 0xCA5D3294;
    static constexpr uint32 kDisplayAlertBordersProperty = 34;
    static constexpr auto kLockFlags =
        cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);

    cVQMWinAlertBorder();

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    bool HBPaint() override;

    cIHBWin* AsIHBWin() override { return this; }
    void SetImage(cIHBBuffer* image) override;
    cIHBBuffer* GetImage() const { return mpImage; }

    // One cell of the picture's 3 x 3 grid; empty for a picture under 3
    // pixels a side, which has no cells to tile.
    static cJXRect CornerCell(cIHBBuffer* image);

protected:
    ~cVQMWinAlertBorder() override;

private:
    bool BordersShown() const;

    cJXAutoRefCount<cIVQMRenderProperties> mpRenderProperties;
    // The picture as given, and the copy the border draws.
    cJXAutoRefCount<cIHBBuffer> mpImage;
    cJXAutoRefCount<cIHBBuffer> mpKeyedImage;
};
