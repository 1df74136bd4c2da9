/*
 * Lays out the control panel's demand block and writes the pictures and tuning its trend bars
 * need. One table of rows drives everything: the layout text makes a demand bar, a letter and a
 * trend bar from each row, and the writer makes one tuning exemplar from each. The area functions
 * derive their places from shared constants, so the layout and outside callers get the same
 * rectangles. The ramp and the arrows are drawn in code into blank buffers and then handed to the
 * package.
 */
#include "Platform/StarterData/Interface/GameDataDemandBars.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace GameDataFolder
{
namespace
{
// The residents, the shops' jobs and the industry's jobs, as the demand
// simulator records them each month.
constexpr sDemandBar kDemandBarRows[] = {
    {0x09D27EB0, 0x6A5E6EDC, "R", 0x2A4E2003, 2000.0f},
    {0x29D27EC0, 0x6A5E6EDD, "C", 0x0A4E2056, 1000.0f},
    {0x49D27ED0, 0x6A5E6EDE, "I", 0x4A4E206B, 1000.0f},
};

// The block lies right of the panel's last tool, above the part of the
// panel below the view's edge.
constexpr int32 kDemandBlockLeft = 488;
constexpr int32 kDemandBlockTop = 34;
constexpr int32 kDemandBlockBottom = 118;
// The bars stand at 494, 508 and 522, so the last ends at 532 and the ground keeps 6 pixels on
// either side of them. A fourth bar would need a wider ground and the trend bars moved right.
constexpr int32 kDemandGroundRight = 538;
constexpr int32 kDemandBarWidth = 10;
constexpr int32 kDemandBarStep = 14;
constexpr int32 kDemandBarsLeft = kDemandBlockLeft + 6;
constexpr int32 kDemandBarsTop = kDemandBlockTop + 4;
constexpr int32 kDemandBarsBottom = 100;
constexpr int32 kDemandLetterHeight = 14;
constexpr int32 kTrendBarLeft = 542;
constexpr int32 kTrendBarWidth = 48;
constexpr int32 kTrendBarHeight = 16;
constexpr int32 kTrendBarStep = 22;
constexpr uint32 kDemandLetterRGB = 0x20303F;
// The ground and the letters are found by no one.
constexpr uint32 kDemandLabelID = 0x0D47A0C1;

// The trend bars' pictures and tuning, as the view reads them.
constexpr uint32 kTrendRampImage = 0x14015580;
constexpr uint32 kTrendArrowsImage = 0x14015584;
constexpr uint32 kTrendTuningGroup = 0x690F693F;
constexpr uint32 kTrendSourceProperty = 0x6A6564F4;
constexpr uint32 kTrendCurveProperty = 0x6A6564F6;
// The ramp runs from a poor red at its bottom row to a good green at its top
// one; the arrows strip holds three down arrows, then three up arrows, on
// the magenta the bar sees through.
constexpr int32 kTrendRampWidth = 8;
constexpr int32 kTrendRampHeight = 32;
constexpr uint32 kTrendRampLowRGB = 0xC83020;
constexpr uint32 kTrendRampHighRGB = 0x30B040;
constexpr int32 kTrendArrowCell = 6;
constexpr int32 kTrendArrowHeight = 10;
constexpr uint32 kArrowSeeThroughRGB = 0xFF00FF;
constexpr uint32 kTrendDownArrowRGB = 0xC83020;
constexpr uint32 kTrendUpArrowRGB = 0x208030;
constexpr uint32 kDemandOpaque = 0xFF000000;

// As nothing separates the area from rest, a rest that isn't empty must start with a space.
std::string DemandTag(const char* kind, uint32 id, const cJXRect& area, const std::string& rest)
{
    return "<LEGACY clsid=" + std::string(kind) + " id=" + Hex(id) + " " + Area(area) + rest + ">\n";
}

// The ground and the letters take no clicks: a click on the block is the
// bar's.
constexpr const char* kDemandNoMouse = " winflag_ignoremouse=yes";

// Two pixels wider than the bar on each side, 14 in all, which equals the bars' step: the letters'
// boxes touch without overlapping. The first is {492, 102, 506, 116}, just inside the block's
// bottom of 118.
cJXRect DemandLetterArea(size_t index)
{
    const cJXRect bar = DemandBarArea(index);
    return {bar.left - 2, kDemandBarsBottom + 2, bar.right + 2, kDemandBarsBottom + 2 + kDemandLetterHeight};
}

uint8 RampChannel(uint32 rgb, int shift)
{
    return uint8(rgb >> shift);
}

// The colour a share of the way from low to high.
uint32 RampBlend(uint32 low, uint32 high, float share)
{
    // Each channel is blended by itself in float, since the difference may be negative, and 0.5 is
    // added to round to the nearest. The share must lie in 0 to 1, or a channel could leave its
    // eight bits and spoil its neighbour.
    uint32 rgb = 0;
    for (const int shift : {0, 8, 16})
    {
        const float channel = float(RampChannel(low, shift)) +
                              (float(RampChannel(high, shift)) - float(RampChannel(low, shift))) * share;
        rgb |= uint32(channel + 0.5f) << shift;
    }
    return rgb;
}

cJXAutoRefCount<cIHBBuffer> TrendRampPicture()
{
    cJXAutoRefCount<cIHBBuffer> ramp = BlankPicture(kTrendRampWidth, kTrendRampHeight);
    if (!ramp)
        return {};
    for (int32 row = 0; row < kTrendRampHeight; ++row)
    {
        // Dividing by the height less one lets both end colours be reached: row 0 has share 1 and
        // row 31 share 0. Row 16 has 15/31 and gets 0x7E6E2F.
        const float share = float(kTrendRampHeight - 1 - row) / float(kTrendRampHeight - 1);
        ramp->Fill(kDemandOpaque | RampBlend(kTrendRampLowRGB, kTrendRampHighRGB, share), 0, row,
                   kTrendRampWidth, row + 1, nullptr);
    }
    return ramp;
}

// One arrow in its cell: a triangle whose point is up or down.
void DrawTrendArrow(cIHBBuffer& strip, int32 cell, bool up, uint32 rgb)
{
    const int32 left = cell * kTrendArrowCell;
    const int32 middle = left + kTrendArrowCell / 2;
    // Eight steps go from the point to the base, leaving the cell's first and last rows
    // see-through. An up arrow fills rows 1 to 8 downwards, a down arrow rows 8 to 1 upwards.
    for (int32 step = 0; step < kTrendArrowHeight - 2; ++step)
    {
        const int32 row = up ? 1 + step : kTrendArrowHeight - 2 - step;
        // Multiplying before the whole-number division keeps the slope: the reach is 0 for steps 0
        // to 2, 1 for 3 to 5 and 2 for 6 and 7. The rows are thus 2, 4 and 6 pixels wide, and the
        // widest just fills the cell without touching the next arrow.
        const int32 reach = step * kTrendArrowCell / (2 * (kTrendArrowHeight - 2));
        strip.Fill(kDemandOpaque | rgb, middle - reach - 1, row, middle + reach + 1, row + 1, nullptr);
    }
}

cJXAutoRefCount<cIHBBuffer> TrendArrowsPicture()
{
    cJXAutoRefCount<cIHBBuffer> strip = BlankPicture(6 * kTrendArrowCell, kTrendArrowHeight);
    if (!strip)
        return {};
    // The see-through colour has to go down first, as it covers the whole strip and would wipe out
    // arrows drawn before it.
    strip->Fill(kDemandOpaque | kArrowSeeThroughRGB, 0, 0, 6 * kTrendArrowCell, kTrendArrowHeight, nullptr);
    for (int32 cell = 0; cell < 3; ++cell)
        DrawTrendArrow(*strip, cell, false, kTrendDownArrowRGB);
    for (int32 cell = 3; cell < 6; ++cell)
        DrawTrendArrow(*strip, cell, true, kTrendUpArrowRGB);
    return strip;
}

bool WriteTrendTuning(cPackageWriter& package, const sDemandBar& bar)
{
    // The exemplar's instance is the trend bar's window id, which gives each bar a tuning of its
    // own.
    return package.Exemplar({cIKZResExemplar::kType, kTrendTuningGroup, bar.trendWindow},
                            [&bar](cKZResExemplar& record)
                            {
                                cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(),
                                                                  kTrendSourceProperty, bar.trendSource);
                                // The curve is two pairs of value and share: 0 gives 0, and
                                // trendFull gives 1. For the residents that is 2000 at the full
                                // end.
                                AddFloats(record, kTrendCurveProperty, {0.0f, 0.0f, bar.trendFull, 1.0f});
                            });
}
} // namespace

// The span looks into a constant table with static lifetime, so callers may keep it.
std::span<const sDemandBar> DemandBars()
{
    return kDemandBarRows;
}

cJXRect DemandBlockArea()
{
    return {kDemandBlockLeft, kDemandBlockTop, kTrendBarLeft + kTrendBarWidth, kDemandBlockBottom};
}

cJXRect DemandBarArea(size_t index)
{
    const int32 left = kDemandBarsLeft + int32(index) * kDemandBarStep;
    return {left, kDemandBarsTop, left + kDemandBarWidth, kDemandBarsBottom};
}

// The tops are 40, 62 and 84. The last bar ends at 100, level with the bottom of the demand bars.
cJXRect TrendBarArea(size_t index)
{
    const int32 top = kDemandBarsTop + 2 + int32(index) * kTrendBarStep;
    return {kTrendBarLeft, top, kTrendBarLeft + kTrendBarWidth, top + kTrendBarHeight};
}

std::string DemandBarsLayoutText()
{
    // The ground comes first, ahead of the bars and letters that lie on it. It ends at 538, short
    // of the trend bars at 542.
    std::string text = DemandTag("HBWinText", kDemandLabelID,
                                 {kDemandBlockLeft, kDemandBlockTop, kDemandGroundRight, kDemandBlockBottom},
                                 " caption=\"\" fillcolor=" + Colour(kDemandGroundRGB) + kDemandNoMouse);
    for (size_t index = 0; index < std::size(kDemandBarRows); ++index)
    {
        const sDemandBar& bar = kDemandBarRows[index];
        // The demand bar is the one window here without the ignore-mouse flag; the trend bars
        // carry it just as the letters do.
        text += DemandTag(Hex(kDemandBarClass).c_str(), bar.window, DemandBarArea(index), "") +
                DemandTag("HBWinText", kDemandLabelID, DemandLetterArea(index),
                          " caption=\"" + std::string(bar.letter) + "\" align=center forecolor=" +
                              Colour(kDemandLetterRGB) + " " + SeeThroughText() + kDemandNoMouse) +
                DemandTag(Hex(kTrendBarClass).c_str(), bar.trendWindow, TrendBarArea(index), kDemandNoMouse);
    }
    return text;
}

bool WriteDemandBars(cPackageWriter& package, std::string& error)
{
    bool written =
        package.Picture({kImageType, kInterfaceImageGroup, kTrendRampImage}, TrendRampPicture()) &&
        package.Picture({kImageType, kInterfaceImageGroup, kTrendArrowsImage}, TrendArrowsPicture());
    // After a failure the loop still runs to its end, but the short circuit keeps it from writing
    // anything more. One message covers pictures and tuning alike.
    for (const sDemandBar& bar : kDemandBarRows)
        written = written && WriteTrendTuning(package, bar);
    return written || (error = "cannot write the demand bars' trend pictures and tuning", false);
}
} // namespace GameDataFolder
