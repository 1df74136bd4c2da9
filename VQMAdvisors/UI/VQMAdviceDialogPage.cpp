/*
 * Builds the HTML page of an advice dialog and makes room for it. Document wraps title and text in
 * the fonts that FontLook finds, over a fill colour the caller can get from FillRGB. GrowForText
 * comes afterwards, since it needs the height of the laid-out page.
 */
#include "VQMAdvisors/UI/VQMAdviceDialogPage.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <cstdio>

namespace VQMAdviceDialogPage
{
namespace
{
constexpr const char* kDefaultFace = "Zizu";

// The text goes in unchanged, so markup inside it still takes effect.
std::string Paragraph(const tFontLook& look, std::string_view text)
{
    std::string paragraph = "<P><FONT FACE=\"" + look.face + "\" SIZE=" + std::to_string(look.size) + ">";
    paragraph += look.bold ? "<B>" : "";
    paragraph += text;
    paragraph += look.bold ? "</B>" : "";
    return paragraph + "</FONT></P>";
}

std::string Colour(uint32 rgb)
{
    // Seven characters and the terminating null fit exactly; the masks keep each channel to two
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return text;
}
} // namespace

int32 HTMLFontSize(uint32 points)
{
    // Two ninths of the point size, rounded to the nearest whole: 12 points give 56 / 18 = 3, and
    // 18 points give 80 / 18 = 4.
    return int32((points * 4 + 8) / 18);
}

tFontLook FontLook(uint32 fontID, int32 defaultSize)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(int(fontID)) : nullptr;
    if (!font)
        return {kDefaultFace, defaultSize, false};
    cJXString name;
    font->GetName(name);
    return {name.ToChar(), HTMLFontSize(font->GetSize()), font->GetStyle(cIHBFont::kStyleBold)};
}

std::string Document(const tColours& colours, std::string_view title, std::string_view text)
{
    std::string page = "<HTML><HEAD></HEAD><BODY TEXT=\"" + Colour(colours.text) + "\" BGCOLOR=\"" +
                       Colour(colours.fill) + "\" LINK=\"" + Colour(colours.link) + "\">";
    page += Paragraph(FontLook(kTitleFont, kDefaultTitleSize), title);
    page += Paragraph(FontLook(kTextFont, kDefaultTextSize), text);
    return page + "</BODY></HTML>";
}

uint32 FillRGB(cIHBWin& control)
{
    uint8 red = 0, green = 0, blue = 0;
    control.GetFillColor(red, green, blue);
    return (uint32(red) << 16) | (uint32(green) << 8) | blue;
}

void GrowForText(cIHBWin& dialog, cIHBWin& html, int32 documentHeight)
{
    int32 extra = documentHeight + kDocumentMargin - html.GetH();
    if (extra <= 0)
        return;
    // With a dialog of 400 and 70 wanted, only 50 are granted.
    if (dialog.GetH() + extra > kMaxDialogHeight)
        extra = kMaxDialogHeight - dialog.GetH();
    // A dialog already at or over the limit leaves nothing to add, and a negative amount would
    // shrink it.
    if (extra <= 0)
        return;
    const cJXRect area = dialog.GetArea();
    dialog.SetArea(area.left, area.top, area.right, area.bottom + extra);
    const cJXRect text = html.GetArea();
    html.SetArea(text.left, text.top, text.right, text.bottom + extra);
    if (cIHBWin* below = dialog.GetChildWindowFromID(kBelowTextChild))
    {
        // Top and bottom move together, so the child keeps its height.
        const cJXRect moved = below->GetArea();
        below->SetArea(moved.left, moved.top + extra, moved.right, moved.bottom + extra);
    }
}
} // namespace VQMAdviceDialogPage
