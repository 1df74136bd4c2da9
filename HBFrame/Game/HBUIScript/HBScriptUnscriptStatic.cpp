// The layout writer's attributes of the static families: flat rectangle,
// text, outline, text ticker, bitmap and general window.
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinTextTicker.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

namespace
{
// Pairs one bit with its word. Several rows may apply to a single value, unlike the code tables,
// where one index picks one word.
struct tBitWord
{
    uint32 mBit;
    const char* mWord;
};

// One attribute of the keyword per set bit, in table order.
void WriteBitWords(cJXString& text, const char* keyword, uint32 bits, std::span<const tBitWord> words)
{
    // With the flat rectangle table, 0x11 writes "left" and then "raised" under the same keyword.
    // A value of 0 writes nothing, and bits that no row covers are dropped.
    for (const tBitWord& row : words)
        if (bits & row.mBit)
            script_tag_symbol(text, keyword, cJXString(row.mWord));
}

constexpr tBitWord kFlatRectStyles[] = {{0x1, "left"},    {0x2, "top"},     {0x4, "right"},  {0x8, "bottom"},
                                        {0x10, "raised"}, {0x20, "sunken"}, {0x40, "nofill"}};
// Bits 0x8 and 0x10 have no row here, so an outline with only those bits set writes no style.
constexpr tBitWord kOutlineStyleWords[] = {{0x1, "flat"}, {0x2, "sunken"}, {0x4, "raised"}, {0x20, "fill"}};
// Codes run through the vertical positions first: the horizontal position times three plus the
// vertical one. Center is 1 and bottom is 2, so code 5 is "centerbottom".
constexpr const char* kTextAlignments[] = {"lefttop",   "leftcenter",  "leftbottom",
                                           "centertop", "center",      "centerbottom",
                                           "righttop",  "rightcenter", "rightbottom"};
constexpr const char* kBlitTypes[] = {"tiled", "normal", "edge"};

// mInverted marks a flag that switches the named feature off, so the attribute has to state the
// opposite of the bit.
struct tFlagKeyword
{
    const char* mKeyword;
    uint32 mFlag;
    bool mInverted;
};
constexpr tFlagKeyword kWinGenFlags[] = {
    {"moveable", 0x1, false},        {"sizeable", 0x2, false},         {"defaultkeys", 0x4, false},
    {"closevisible", 0x10, false},   {"gobackvisible", 0x20, false},   {"minmaxvisible", 0x40, false},
    {"closedisabled", 0x100, false}, {"gobackdisabled", 0x200, false}, {"minmaxdisabled", 0x400, false},
    {"titlebar", 0x1000, true},      {"fill", 0x2000, true},           {"outline", 0x4000, true},
    {"paint", 0x8000, true},         {"sidebar", 0x10000, false},
};
} // namespace

// The side number passed to the control is also the index into the keywords, so their order must
// stay left, top, right, bottom.
void unscript(cIHBWinFlatRect* control, cJXString& text)
{
    static const char* const kSides[] = {"colorleft", "colortop", "colorright", "colorbottom"};
    for (int side = 0; side < 4; ++side)
    {
        uint8 red = 0;
        uint8 green = 0;
        uint8 blue = 0;
        control->GetOutlineColor(side, red, green, blue);
        script_tag_color(text, kSides[side], red, green, blue);
    }
    WriteBitWords(text, "style", uint32(control->GetOutlineFlags()), kFlatRectStyles);
}

// Alignment, colours, gutters and offsets are written only when their getter reports success; the
// three flags are written in every case, on or off.
void unscript(cIHBWinText* control, cJXString& text)
{
    WriteFontID(text, "font", [&](unsigned& id) { return control->GetFontStyle(id); });
    unsigned alignment = 0;
    if (control->GetAlignment(alignment))
    {
        // WriteCodeWord stays silent for a code past its table. Larger values are therefore
        // written as hexadecimal numbers, so that they still appear in the output.
        if (alignment <= cIHBWinText::kLastAlignment)
            WriteCodeWord(text, "align", alignment, kTextAlignments);
        else
            script_tag_hex(text, "align", alignment);
    }
    script_tag_binary(text, "notify", control->GetWinTextFlag(cIHBWinText::TextPassToParent));
    script_tag_binary(text, "wrapped", control->GetWinTextFlag(cIHBWinText::TextMultiLine));
    script_tag_binary(text, "opaque", control->GetWinTextFlag(cIHBWinText::TextOpaque));
    WriteNativeColorIf(text, "forecolor",
                       [&](unsigned& c) { return control->GetTextColor(cIHBWinText::TextColor, c); });
    WriteNativeColorIf(text, "bkgcolor",
                       [&](unsigned& c)
                       { return control->GetTextColor(cIHBWinText::TextBackgroundColor, c); });
    // Both pairs share x and y. That works because each pair is written only after its own getter
    // succeeded, so refused offsets do not repeat the gutters.
    int8 x = 0;
    int8 y = 0;
    if (control->GetGutters(x, y))
        script_tag_pair(text, "gutters", x, y);
    if (control->GetTextOffsets(x, y))
        script_tag_pair(text, "textoffsets", x, y);
    WriteAutoFit(control->AsIHBWin(), text);
}

void unscript(cIHBWinOutline* control, cJXString& text)
{
    static const char* const kShades[] = {"colordark", "colorlight"};
    // The control counts shades from 1 and the keyword table from 0, hence the subtraction: shade
    // 2 takes "colorlight".
    for (int shade = 1; shade <= 2; ++shade)
    {
        uint8 red = 0;
        uint8 green = 0;
        uint8 blue = 0;
        control->GetColor(shade, red, green, blue);
        script_tag_color(text, kShades[shade - 1], red, green, blue);
    }
    WriteBitWords(text, "style", control->GetFlags(), kOutlineStyleWords);
    // The polygon comes last because both early returns leave the function. An outline without one
    // still has its colours and style written; anything added after this point would be skipped
    // for it.
    const int count = control->GetPolyCount();
    if (count <= 0)
        return;
    // GetShapePoly receives only a pointer and no size, so the buffer must already have room for
    // the count just read.
    std::vector<cJXPoint> points(static_cast<size_t>(count));
    if (!control->GetShapePoly(points.data()))
        return;
    // One attribute per point, in polygon order; the order is what describes the shape.
    for (const cJXPoint& point : points)
        script_tag_pair(text, "node", point.x, point.y);
}

void unscript(cIHBWinTextTicker* control, cJXString& text)
{
    WriteSlotFont(control->AsIHBWin(), text, "font", 0);
    script_tag_int(text, "speed", int32(control->GetSpeed()));
    script_tag_int(text, "frequency", int32(control->GetFrequency()));
}

// The image key is read from a window parameter, not from the bitmap itself.
void unscript(cIHBWinBMP* control, cJXString& text)
{
    WriteResourceImage(control->AsIHBWin(), text, "image", cHBLegacyControl::kParamBackgroundImageKey);
    cJXRect area;
    // The rectangle is written only when flag 0x10 is set and the control also supplies an area.
    // With the flag clear, the area is not even requested.
    if (control->GetWinBMPFlag(0x10) && control->GetImageArea(area))
        script_tag_quad(text, "imagerect", area.left, area.top, area.right, area.bottom);
    script_tag_binary(text, "notify", control->GetWinBMPFlag(0x1));
    script_tag_binary(text, "transparentbkg", control->GetWinBMPFlag(0x2));
    script_tag_binary(text, "edgeimage", control->GetWinBMPFlag(0x8));
    bool on = false;
    float factor = 0.0f;
    // Two conditions apply: the call must succeed and blending must be on. A factor that is stored
    // while blending is off is left out.
    if (control->GetAlphaBlending(on, factor) && on)
        script_tag_int(text, "alpha", AlphaFactorByte(factor));
}

void unscript(cIHBWinGen* control, cJXString& text)
{
    WriteResourceImage(control->AsIHBWin(), text, "image", cHBLegacyControl::kParamBackgroundImageKey);
    // Starts as tiled, so a getter that leaves the type alone results in that type being written.
    cIHBWinGen::BGBltType type = cIHBWinGen::kBGTiled;
    control->GetBackgroundBlitType(type);
    WriteCodeWord(text, "blttype", type, kBlitTypes);
    script_tag_int(text, "userdata", int32(control->GetUserData()));
    // Comparing with mInverted flips the inverted rows. For "titlebar", a set bit 0x1000 gives
    // true != true, so the attribute is off; a clear bit turns it on. For "moveable", the
    // attribute follows bit 0x1 directly.
    for (const tFlagKeyword& row : kWinGenFlags)
        script_tag_binary(text, row.mKeyword, control->GetWinGenFlag(int(row.mFlag)) != row.mInverted);
    int x = 0;
    int y = 0;
    control->GetGutters(x, y);
    script_tag_pair(text, "gutters", x, y);
}
