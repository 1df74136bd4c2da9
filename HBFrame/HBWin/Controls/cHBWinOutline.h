#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinOutline.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"

#include <vector>

class cHBWinSurface;

// The outline window (see cIHBWinOutline). A polygon is kept from its
// topmost, then leftmost point, with the x positions where its edges cross
// each window row.
class cHBWinOutline : public cJXAddedFaces<cHBWinOutline, cHBWin, cIHBWinOutline>
{
public:
    static constexpr uint32 kCLSID = cIHBWinOutline::kCLSID;
    // The largest size an outline fits itself to, and the rows it keeps
    // crossings for: beyond any screen, and a bound on the work a vertex far
    // out can cause.
    static constexpr int32 kLargestExtent = 16384;

    cHBWinOutline();

    void SetFlags(uint32 flags) override { mnFlags = flags; }
    uint32 GetFlags() override { return mnFlags; }
    void SetColor(int which, uint8 red, uint8 green, uint8 blue) override;
    void GetColor(int which, uint8& red, uint8& green, uint8& blue) override;
    uint32 GetFillColor() override { return cHBWin::GetFillColor(); }
    void SetFillColor(uint32 native) override { cHBWin::SetFillColor(native); }
    void SetDarkOutlineColor(uint32 native) override;
    uint32 GetDarkOutlineColor() override;
    uint32 GetLightOutlineColor() override;
    void SetLightOutlineColor(uint32 native) override;
    bool SetShapePoly(int count, cJXPoint* points, bool resize, bool exact) override;
    void ResizeToFitVertexBounds(bool exact) override;
    void GetVertexBounds(cJXRect& bounds) const override { bounds = mrVertexBounds; }
    int GetPolyCount() const override;
    bool GetShapePoly(cJXPoint* points) const override;
    cIHBWin* AsIHBWin() override { return this; }

    // The window's other fill-colour forms stay visible beside the overrides.
    using cHBWin::GetFillColor;
    using cHBWin::SetFillColor;

    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    using cHBWin::SetArea;

    // The crossings of window row y, sorted; empty outside the polygon.
    const std::vector<int32>& Crossings(int32 row) const;

protected:
    ~cHBWinOutline() override;

private:
    void SetColorFromNative(int which, uint32 native);
    uint32 NativeColor(uint32 packed);
    void BuildScanlines();
    void AddEdgeCrossings(size_t edge, int32 firstRow, int32 endRow);
    void PaintPolygon(cHBWinSurface& surface);
    void PaintRectangle(cHBWinSurface& surface);
    // The first and second outline colours as 0x00RRGGBB.
    void EdgeColors(uint32& first, uint32& second) const;

    uint32 mnFlags = kOutlineDark;
    uint32 mnDarkColor = 0xFF000000u;
    uint32 mnLightColor = 0xFFFFFFFFu;
    int32 mnPolyCount = 0;
    std::vector<cJXPoint> mpPolyPoints;
    bool mbScanlinesBuilt = false;
    cJXRect mrVertexBounds;
    // Rows from mnScanlineTop on; the rows no edge reaches are left out.
    std::vector<std::vector<int32>> mScanlines;
    int32 mnScanlineTop = 0;
};
