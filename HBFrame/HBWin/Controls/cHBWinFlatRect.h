#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"

#include <array>

class cHBWinSurface;

// The flat rectangle (see cIHBWinFlatRect). It paints only; messages it is
// given go on to its parent, mouse positions moved into the parent's
// coordinates, so clicks on a decoration reach the window behind it.
class cHBWinFlatRect : public cJXAddedFaces<cHBWinFlatRect, cHBWin, cIHBWinFlatRect>
{
public:
    static constexpr uint32 kCLSID = 0xC2AFA76E;

    cHBWinFlatRect() = default;
    cHBWinFlatRect(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cJXAddedFaces(manager, keyboard) {}

    cIHBWin* AsIHBWin() override { return this; }
    void SetFillColor(uint8 red, uint8 green, uint8 blue) override { cHBWin::SetFillColor(red, green, blue); }
    void GetFillColor(uint8& red, uint8& green, uint8& blue) override
    {
        cHBWin::GetFillColor(red, green, blue);
    }
    void SetOutlineColor(int index, uint8 red, uint8 green, uint8 blue) override;
    void GetOutlineColor(int index, uint8& red, uint8& green, uint8& blue) override;
    void SetOutlineColor(uint8 red, uint8 green, uint8 blue) override;
    bool SetOutlineFlags(int flags) override;
    int GetOutlineFlags() override { return mOutlineFlags; }
    bool GetOutlineFlag(int mask) override { return (mOutlineFlags & mask) != 0; }
    void SetFillColor(uint32 native) override { cHBWin::SetFillColor(native); }
    uint32 GetFillColor() override { return cHBWin::GetFillColor(); }
    void SetOutlineColor(unsigned native) override;
    bool SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom) override;
    void GetOutlineColors(unsigned& left, unsigned& top, unsigned& right, unsigned& bottom) override;
    bool AutoSize(const cJXRect& area) override;
    bool SetSizeMode(int mode) override;
    int GetSizeMode() override { return mSizeMode; }

    // The window's other fill-colour forms stay visible beside the overrides.
    using cHBWin::GetFillColor;
    using cHBWin::SetFillColor;

    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;

protected:
    ~cHBWinFlatRect() override;

private:
    void PaintEdges(cHBWinSurface& surface);

    int8 mSizeMode = 0;
    uint8 mOutlineFlags = 0;
    // Packed 0x00RRGGBB, indexed by tEdge.
    std::array<uint32, kEdgeCount> mOutlineColors{};
};
