/*
 * Draws a row of values as coloured segments laid end to end in the buffer inherited from the text
 * entry window. Painting fills the shared palette once, creates the buffer on first use, redraws
 * the segments when the entry is dirty and copies the picture out.
 */
#include "HBFrame/Tools/HBTools/cHBWinRTDGraphEntry.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/cHBRTDValueEntry.h"

#include <algorithm>

namespace
{
struct tRGB
{
    uint8 red, green, blue;
};

constexpr tRGB kPalette[cHBWinRTDGraphEntry::kPaletteSize] = {
    {77, 164, 23}, {226, 218, 52}, {198, 32, 28}, {0, 0, 127},   {63, 0, 127},  {0, 63, 127},
    {127, 0, 63},  {127, 63, 0},   {0, 63, 127},  {0, 127, 63},  {255, 0, 255}, {255, 255, 0},
    {0, 255, 255}, {0, 255, 255},  {0, 255, 255}, {0, 255, 255},
};
} // namespace

std::array<uint32, cHBWinRTDGraphEntry::kPaletteSize> cHBWinRTDGraphEntry::sColor{};

// Both pointers name the same entry; only the base takes a reference, so mpValueEntry is valid
// only as long as GetEntry is not null.
cHBWinRTDGraphEntry::cHBWinRTDGraphEntry(cHBRTDValueEntry* entry) : cHBWinRTDEntry(entry), mpValueEntry(entry)
{
}

bool cHBWinRTDGraphEntry::Init()
{
    if (GetFlag(Initialized))
        return true;
    SetCaption(cJXString("cHBWinRTDGraphEntry"));
    SetID(kWindowID);
    // Its own buffer keeps the picture: the window needs no second one.
    PrivateBuffer(false);
    // Calls the window base directly and passes over the text window's Init, so a graph acquires
    // no font and does not set the shared sizes and colours.
    cHBWin::Init();
    return true;
}

uint32 cHBWinRTDGraphEntry::ColorOfValue(size_t index)
{
    // With 16 colours, index 20 uses entry 15.
    return sColor[std::min(index, kPaletteSize - 1)];
}

void cHBWinRTDGraphEntry::FillPalette()
{
    cIHBGraphicSystem* graphics = JX::GS();
    for (size_t i = 0; i < kPaletteSize; ++i)
    {
        const tRGB& rgb = kPalette[i];
        sColor[i] = graphics ? graphics->ConvertRGBValueToNative(rgb.red, rgb.green, rgb.blue)
                             : (uint32(rgb.red) << 16) | (uint32(rgb.green) << 8) | rgb.blue;
    }
}

bool cHBWinRTDGraphEntry::HBPaint()
{
    if (!sbVisible)
        return true;
    // Zero means not filled yet. This works because the first palette colour is not black; without
    // a graphic system it packs to 0x4DA417.
    if (sColor[0] == 0)
        FillPalette();
    if (!mpBuffer)
    {
        mpBuffer = CreateBuffer(sDefWidthBar, sDefHeightBar);
        SetArea(GetL(), GetT(), GetL() + sDefWidthBar, GetT() + sDefHeightBar);
    }
    if (GetEntry() && GetEntry()->IsDirty())
        DrawBars();
    ShowPicture(uint32(GetW()), uint32(GetH()));
    return true;
}

void cHBWinRTDGraphEntry::DrawBars()
{
    if (!mpBuffer || !mpBuffer->Lock(cIHBBuffer::kLockWrite))
        return;
    mpBuffer->Fill(sBGColor, nullptr);
    const float* values = mpValueEntry->GetValues();
    const int32 right = GetW();
    int32 x = 0;
    for (uint32 i = 0; i < mpValueEntry->GetCount() && x < right; ++i)
    {
        // Keeps the end between x and the right edge. At x 300 with a width of 384, a segment of
        // 120 pixels ends at 384 and the loop stops; a negative one ends at x and draws nothing.
        // The 64-bit sum keeps a large value from overflowing before the clamp.
        const int32 end = int32(std::clamp<int64>(int64(x) + HBGraphDrawing::ToPixels(values[i]), x, right));
        mpBuffer->Fill(ColorOfValue(i), x, 0, end, GetH(), nullptr);
        x = end;
    }
    mpBuffer->Unlock(cIHBBuffer::kLockWrite);
}
