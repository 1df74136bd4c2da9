/*
 * Makes the tip window's package: one layout, an exemplar and an HTML page for each tip, and one
 * picture. The tip's instance number links the pieces, since the exemplar holds a key that leads
 * to the page text under the same instance. WriteTipsOfTheDay opens the package and runs the
 * exemplar step before the text step. The area functions feed the layout and are also open to
 * callers, so both work from the same numbers.
 */
#include "Platform/StarterData/Interface/GameDataTipOfTheDay.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMUI/Screens/cVQMTipOfTheDayWinProc.h"

#include <cstdio>
#include <vector>

namespace GameDataFolder
{
namespace
{
using Tip = cVQMTipOfTheDayWinProc;

constexpr int32 kTipWindowLeft = 200;
constexpr int32 kTipWindowTop = 60;
constexpr int32 kTipWindowWidth = 400;
constexpr int32 kTipWindowHeight = 340;
constexpr int32 kTipButtonWidth = 100;
// The page area ends 10 above this and the check box starts 36 below it, so moving the buttons
// moves both.
constexpr int32 kTipButtonTop = 268;
constexpr int32 kTipButtonHeight = 26;
// The game's own pictures for its pages, by instance.
constexpr uint32 kPageImageGroup = 0xCA133ECB;
constexpr uint32 kTipPictureInstance = 0x0D47A720;
constexpr uint32 kTipPictureLeftRGB = 0x30A050;
constexpr uint32 kTipPictureRightRGB = 0x2060B0;

struct sTip
{
    // Used twice, for the exemplar and for its page text, in different types and groups. It must
    // be unique among the tips.
    uint32 instance;
    // Stored in the exemplar only; the reader of the page sees the heading instead.
    const char* name;
    const char* heading;
    // Goes into the HTML as it is, like the heading, so a less-than sign or an ampersand would be
    // read as markup.
    const char* text;
    bool picture;
};

constexpr sTip kTips[] = {
    {kPictureTipInstance, "Tip: zones", "Roads and power first",
     "Homes, shops and factories only grow where a road reaches their lot and a power plant's lines bring "
     "it power. Denser buildings want water too.",
     true},
    {kPlainTipInstance, "Tip: founding", "Found your city first",
     "Open the Mayor tab and give your city a name before you zone it.", false},
};

cJXRect TipButtonArea(int32 left)
{
    return {left, kTipButtonTop, left + kTipButtonWidth, kTipButtonTop + kTipButtonHeight};
}

// Six bare digits: the game's texts take "#" for the start of a token.
std::string HexColour(uint32 rgb)
{
    // Six digits and the terminator need seven bytes. The mask drops any higher byte, which could
    // otherwise make the number longer, and the padding keeps leading zeros: 0x0000FF gives
    // 0000FF.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

// The address holds the picture's instance alone, as 0D47A720, and not its group.
// WriteTipExemplars stores the picture under that same instance, so the two must change together.
std::string PictureTag()
{
    char address[48];
    std::snprintf(address, sizeof address, "vqm://image/%08X", unsigned(kTipPictureInstance));
    return std::string("<P><IMG SRC=\"") + address + "\" WIDTH=" + std::to_string(kTipPictureWidth) +
           " HEIGHT=" + std::to_string(kTipPictureHeight) + "></P>";
}

// Tips without a picture get the same page with nothing after the paragraph.
std::string PageText(const sTip& tip)
{
    return "<HTML><BODY BGCOLOR=\"" + HexColour(kTipPageRGB) + "\" TEXT=\"" + HexColour(kTipTextRGB) +
           "\"><H2>" + tip.heading + "</H2><P>" + tip.text + "</P>" + (tip.picture ? PictureTag() : "") +
           "</BODY></HTML>";
}

bool WriteTipExemplars(cPackageWriter& package, std::string& error)
{
    if (!package.Raw({0, kLayoutGroup, Tip::kLayoutInstance}, TipOfTheDayLayoutText()))
        return error = "cannot write the tip of the day's layout", false;
    for (const sTip& tip : kTips)
    {
        const bool written =
            package.Exemplar({cIKZResExemplar::kType, kTipExemplarGroup, tip.instance},
                             [&tip](cKZResExemplar& exemplar)
                             {
                                 exemplar.AddProperty(kExemplarTypeProperty, Tip::kTipExemplarType, false);
                                 exemplar.AddProperty(kExemplarNameProperty, cJXString(tip.name), false);
                                 // The key's order is type, group, instance. It must match the key
                                 // WriteTipTexts stores the page under, or the exemplar points at
                                 // no text.
                                 cKZPropertyHelp::SetPropertyValue(
                                     exemplar.AsIKZPropertyHolder(), Tip::kTextKeyProperty,
                                     std::vector<uint32>{kVQMTextResourceType, kTipTextGroup, tip.instance});
                             });
        if (!written)
            return error = "cannot write a tip of the day", false;
    }
    // Written once after the loop, because every page that shows a picture shows this one.
    const bool picture = package.Picture(
        {kImageType, kPageImageGroup, kTipPictureInstance},
        TwoColourPicture(kTipPictureWidth, kTipPictureHeight, kTipPictureLeftRGB, kTipPictureRightRGB));
    return picture || (error = "cannot write the tip's picture", false);
}

bool WriteTipTexts(cPackageWriter& package, std::string& error)
{
    // The page is a temporary string, which lives until the call returns, so the pointer stays
    // valid while the package reads it.
    for (const sTip& tip : kTips)
        if (!package.Text({kVQMTextResourceType, kTipTextGroup, tip.instance}, PageText(tip).c_str()))
            return error = "cannot write a tip's text", false;
    return true;
}
} // namespace

cJXRect TipOfTheDayArea()
{
    return {kTipWindowLeft, kTipWindowTop, kTipWindowLeft + kTipWindowWidth,
            kTipWindowTop + kTipWindowHeight};
}

cJXRect TipOfTheDayPageArea()
{
    // In the window's own coordinates, unlike the window's area: 10, 32 to 390, 258, which leaves
    // 10 above the buttons.
    return {10, 32, kTipWindowWidth - 10, kTipButtonTop - 10};
}

cJXRect TipOfTheDayNextButtonArea()
{
    // Previous takes 10 to 110, so a left edge of 120 keeps a gap of 10. This is a fixed number
    // and does not follow kTipButtonWidth.
    return TipButtonArea(120);
}

cJXRect TipOfTheDayCloseButtonArea()
{
    // Measured from the right edge: 400 - 10 - 100 = 290, so the button follows the window's
    // width.
    return TipButtonArea(kTipWindowWidth - 10 - kTipButtonWidth);
}

// The page area is a plain window the game puts its page view over.
std::string TipOfTheDayLayoutText()
{
    // The IDs come from the window procedure's own class, so the layout and the code that handles
    // the clicks agree on them.
    const std::string children =
        "<LEGACY clsid=HBWinGen id=" + Hex(Tip::kPlaceholderID) + " " + Area(TipOfTheDayPageArea()) +
        " titlebar=no outline=no paint=no>\n" +
        DialogButton(Tip::kPreviousButton, TipButtonArea(10), "Previous") +
        DialogButton(Tip::kNextButton, TipOfTheDayNextButtonArea(), "Next") +
        DialogButton(Tip::kCloseButtons[2], TipOfTheDayCloseButtonArea(), "Close") +
        DialogButton(Tip::kCheckBox, {10, kTipButtonTop + 36, 290, kTipButtonTop + 60}, "Show tips at start",
                     "checkbox");
    return "<LEGACY clsid=HBWinGen id=" + Hex(Tip::kWindowID) + " caption=\"Tip of the day\" " +
           Area(TipOfTheDayArea()) + ">\n<children>\n" + children + "</children>\n";
}

// Gives the same text that WriteTipTexts stores, or an empty string when no tip has the instance.
std::string TipPageText(uint32 instance)
{
    for (const sTip& tip : kTips)
        if (tip.instance == instance)
            return PageText(tip);
    return {};
}

bool WriteTipsOfTheDay(const std::filesystem::path& folder, std::string& error)
{
    // The texts are written only if the exemplars, layout and picture succeeded, and the failing
    // step's message comes back through failure.
    return WritePackage(folder / kTipOfTheDayPackage, error,
                        [](cPackageWriter& package, std::string& failure)
                        { return WriteTipExemplars(package, failure) && WriteTipTexts(package, failure); });
}
} // namespace GameDataFolder
