/*
 * Builds the layout texts of the dialog that founds a city and of the two that ask about saving
 * before leaving one, and writes them into the package as raw resources. Small helpers each return
 * one element as a line of text; the layout functions join those lines, and Dialog wraps them in a
 * window as its children. Nothing is shared between calls but the constants, so the texts can be
 * built in any order.
 */
#include "Platform/StarterData/GameDataDialogs.h"

#include "Platform/StarterData/GameDataLayoutText.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"

#include <iterator>

namespace GameDataFolder
{
namespace
{
constexpr int32 kDialogWidth = 380;
constexpr int32 kEstablishHeight = 230;
constexpr int32 kLeaveHeight = 130;
constexpr int32 kButtonWidth = 100;
constexpr int32 kButtonHeight = 26;
constexpr uint32 kFieldRGB = 0xFFFFFF;
// Read by the same index as kDifficultyButtonIDs, whose length drives the loop, so there must be
// at least as many captions as button IDs, in the same order.
constexpr const char* kDifficultyCaptions[] = {"Easy", "Medium", "Hard"};

// The caption lands between double quotes unchanged, so it must not hold a double quote itself.
std::string DialogButton(uint32 id, const cJXRect& area, const char* caption, const char* style = "standard")
{
    return "<LEGACY clsid=HBWinBtn id=" + Hex(id) + " " + Area(area) + " style=" + style + " caption=\"" +
           caption + "\" autosize=no>\n";
}

std::string Label(const cJXRect& area, const char* caption)
{
    return "<LEGACY clsid=HBWinText id=0x0D47A0C1 " + Area(area) + " caption=\"" + caption +
           "\" opaque=no>\n";
}

std::string NameField(uint32 id, int32 top)
{
    return "<LEGACY clsid=" + Hex(kLineInputClass) + " id=" + Hex(id) + " " +
           Area({120, top, 360, top + 24}) + " fillcolor=" + Colour(kFieldRGB) + ">\n";
}

std::string Dialog(uint32 id, int32 height, const char* title, const std::string& children)
{
    return "<LEGACY clsid=HBWinGen id=" + Hex(id) + " caption=\"" + title + "\" " +
           Area({0, 0, kDialogWidth, height}) + ">\n<children>\n" + children + "</children>\n";
}
} // namespace

// The two names, the difficulty and the answer, below the title bar.
std::string EstablishCityLayoutText()
{
    std::string children = Label({20, 44, 116, 68}, "City") + NameField(kCityNameEditorID, 44) +
                           Label({20, 80, 116, 104}, "Mayor") + NameField(kMayorNameEditorID, 80);
    for (size_t level = 0; level < std::size(kDifficultyButtonIDs); ++level)
    {
        // Lefts of 20, 136 and 252: each button is 108 wide with a gap of 8, and the third ends at
        // 360, 20 short of the dialog's right edge.
        const int32 left = 20 + int32(level) * 116;
        children += DialogButton(kDifficultyButtonIDs[level], {left, 124, left + 108, 148},
                                 kDifficultyCaptions[level], "radiobtn");
    }
    children +=
        DialogButton(kEstablishOKButtonID, {150, 180, 150 + kButtonWidth, 180 + kButtonHeight}, "OK") +
        DialogButton(kEstablishCancelButtonID, {260, 180, 260 + kButtonWidth, 180 + kButtonHeight}, "Cancel");
    return Dialog(kEstablishCityWindowID, kEstablishHeight, "Found the city", children);
}

// Quitting and going to the region share the window and button IDs, so only the title and the
// question tell the two dialogs apart.
std::string LeaveCityLayoutText(const char* title, const char* question)
{
    // 130 - 26 - 14 gives 90, so the buttons end 14 above the dialog's bottom edge.
    const int32 top = kLeaveHeight - kButtonHeight - 14;
    const std::string children =
        Label({20, 40, kDialogWidth - 20, 70}, question) +
        DialogButton(kLeaveSaveButtonID, {20, top, 20 + kButtonWidth, top + kButtonHeight}, "Save") +
        DialogButton(kLeaveDontSaveButtonID, {140, top, 140 + kButtonWidth, top + kButtonHeight},
                     "Don't save") +
        DialogButton(kLeaveCancelButtonID, {260, top, 260 + kButtonWidth, top + kButtonHeight}, "Cancel");
    return Dialog(kLeaveDialogWindowID, kLeaveHeight, title, children);
}

bool WriteDialogLayouts(cPackageWriter& package, std::string& error)
{
    // The chain stops at the first layout that fails; the comma expression then sets the error and
    // yields false.
    return (package.Raw({0, kLayoutGroup, kEstablishCityLayout}, EstablishCityLayoutText()) &&
            package.Raw({0, kLayoutGroup, kQuitDialogLayout},
                        LeaveCityLayoutText("Quit", "Save the city before quitting?")) &&
            package.Raw({0, kLayoutGroup, kGoToRegionDialogLayout},
                        LeaveCityLayoutText("Leave the city", "Save the city before leaving it?"))) ||
           (error = "cannot write the dialogs' layouts", false);
}
} // namespace GameDataFolder
