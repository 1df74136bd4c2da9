#pragma once
#include "HBFrame/Tools/HBTools/cHBWinRTDEntry.h"

#include <array>

class cHBRTDValueEntry;

// The window of one bar graph: the values side by side as one stacked bar,
// each in its colour of the palette.
class cHBWinRTDGraphEntry : public cHBWinRTDEntry
{
public:
    static constexpr uint32 kWindowID = 0x4AAB912C;
    static constexpr size_t kPaletteSize = 16;

    // Native colours by value index, filled at the first paint.
    static std::array<uint32, kPaletteSize> sColor;

    explicit cHBWinRTDGraphEntry(cHBRTDValueEntry* entry);

    bool Init() override;
    bool HBPaint() override;

    // The palette colour of the value: values past the palette share its
    // last colour.
    static uint32 ColorOfValue(size_t index);

protected:
    ~cHBWinRTDGraphEntry() override = default;

private:
    static void FillPalette();
    void DrawBars();

    cHBRTDValueEntry* mpValueEntry;
};
