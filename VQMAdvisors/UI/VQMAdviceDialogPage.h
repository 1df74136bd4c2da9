#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <string_view>

class cIHBWin;

// The page of an advisor's modal dialog: a title and a text in the game's
// two system fonts over the HTML control's own fill colour, and the
// dialog's growth when the page needs more room than the layout gave it.
namespace VQMAdviceDialogPage
{
constexpr uint32 kTitleFont = 0x4A809914;
constexpr uint32 kTextFont = 0x4A809915;
constexpr int32 kDefaultTitleSize = 4;
constexpr int32 kDefaultTextSize = 3;
constexpr int32 kMaxDialogHeight = 450;
constexpr int32 kDocumentMargin = 20;
// The child below the text that moves down as the text grows.
constexpr uint32 kBelowTextChild = 5;

struct tFontLook
{
    std::string face;
    int32 size;
    bool bold;
};

struct tColours
{
    uint32 text;
    uint32 fill;
    uint32 link;
};

// The HTML size of a point size.
int32 HTMLFontSize(uint32 points);
// The face, HTML size and boldness of the window-control manager's system
// font; the default face at the default size, not bold, without it.
tFontLook FontLook(uint32 fontID, int32 defaultSize);
// The page with the title in the title font and the text in the text font.
std::string Document(const tColours& colours, std::string_view title, std::string_view text);
// The control's fill colour as 0xRRGGBB.
uint32 FillRGB(cIHBWin& control);
// Grows the dialog and the HTML control by what the document needs beyond
// the control's height, the dialog up to 450 pixels in all, and moves the
// child below the text down as far; never shrinks either.
void GrowForText(cIHBWin& dialog, cIHBWin& html, int32 documentHeight);
} // namespace VQMAdviceDialogPage
