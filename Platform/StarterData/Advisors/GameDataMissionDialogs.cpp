/*
 * Builds the layouts of the mission offer, outcome and failure dialogs as text and writes them
 * with the words they add. The layout ID picks the button set, the window ID and the caption; the
 * offer has its own, and the other two layouts share theirs. MissionDialogLayoutText and
 * MissionDialogButtonArea take buttons and places from the same two helpers, so the area a caller
 * asks for is the one in the layout.
 */
#include "Platform/StarterData/Advisors/GameDataMissionDialogs.h"

#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMLib/Utility/VQMLoadString.h"

#include <iterator>
#include <utility>

namespace GameDataFolder
{
namespace
{
// The text child's class is given as a number, which goes into its tag through Hex in place of a
// class name.
constexpr uint32 kDialogHTMLClass = 0xAA12E5F5;
// The children's IDs, 2 to 5, keep clear of the buttons' 1, 6 and 7, which live in the same
// dialog.
constexpr uint32 kDialogTextChild = 2;
constexpr uint32 kDialogPictureChild = 3;
constexpr uint32 kDialogHeadChild = 4;
constexpr uint32 kDialogButtonRow = 5;
constexpr int32 kDialogWidth = 440;
constexpr int32 kDialogHeight = 300;
// The row starts at 256, and everything above it is measured from here: the text ends 4 short of
// it, at 252.
constexpr int32 kDialogRowTop = kDialogHeight - 44;
constexpr int32 kDialogButtonWidth = 110;
constexpr int32 kDialogButtonHeight = 26;

struct sDialogButton
{
    uint32 id;
    const char* caption;
};
// The order is the order on the screen from left to right. Decline has the same ID as the
// outcome's OK, so both reach the dialog as its close button.
constexpr sDialogButton kOfferButtons[] = {{kMissionAcceptButton, "Accept"},
                                           {kMissionFreeDriveButton, "Just drive"},
                                           {kMissionCloseButton, "Decline"}};
constexpr sDialogButton kOutcomeButtons[] = {{kMissionCloseButton, "OK"}};

struct sDialogText
{
    uint32 instance;
    const char* text;
};
// The last instance comes from the advice class, so it follows that constant if it changes.
constexpr sDialogText kDialogTexts[] = {
    {0x4C16BD84, "Free drive"},
    {0x2C16BCFE, "You are back from your drive around town."},
    {0xEC34D5EF, "<B>Rewards</B>"},
    {0x2C34E0AC, "The neighbourhood will think better of the town."},
    {0x0C34E0B1, "The town's funds gain the mission's money."},
    {cVQMCitySituationAdvice::kTextConditionReachTarget, "Reach the target."},
};

// The buttons of a dialog, side by side and centred in the row.
std::pair<const sDialogButton*, size_t> DialogButtons(uint32 layout)
{
    // Only the offer is told apart; any other layout ID, the failure's included, gets the single
    // OK button.
    if (layout == kMissionOfferLayout)
        return {kOfferButtons, std::size(kOfferButtons)};
    return {kOutcomeButtons, std::size(kOutcomeButtons)};
}

// Three buttons need 3 * 110 + 2 * 10 = 350 of the 440, so they start at 45, 165 and 285; a single
// one starts at 165. Four would need 470 and begin at -15, outside the dialog, so three is the
// most that fits at this width.
cJXRect DialogButtonArea(size_t index, size_t count)
{
    constexpr int32 kGap = 10;
    const int32 row = int32(count) * kDialogButtonWidth + (int32(count) - 1) * kGap;
    const int32 left = (kDialogWidth - row) / 2 + int32(index) * (kDialogButtonWidth + kGap);
    // The buttons run from 264 to 290, inside the row's 256 to 294.
    return {left, kDialogRowTop + 8, left + kDialogButtonWidth, kDialogRowTop + 8 + kDialogButtonHeight};
}

// The outcome and the failure are separate layouts around the same window ID.
uint32 DialogWindow(uint32 layout)
{
    return layout == kMissionOfferLayout ? kMissionOfferWindow : kMissionOutcomeWindow;
}

const char* DialogCaption(uint32 layout)
{
    return layout == kMissionOfferLayout ? "Mission" : "Mission report";
}
} // namespace

cJXRect MissionDialogArea()
{
    return {0, 0, kDialogWidth, kDialogHeight};
}

cJXRect MissionDialogButtonArea(uint32 layout, uint32 button)
{
    // The count is needed as well as the index, because the same button sits elsewhere in a fuller
    // row: close is at 285 in the offer and at 165 in the outcome.
    const auto [buttons, count] = DialogButtons(layout);
    for (size_t index = 0; index < count; ++index)
        if (buttons[index].id == button)
            return DialogButtonArea(index, count);
    return {};
}

// The row comes first so that the buttons, which the dialog's procedure
// hears directly, draw and take clicks above it.
std::string MissionDialogLayoutText(uint32 layout)
{
    // The picture and the head take the same place, 10, 30 to 100, 120, and are told apart by
    // their IDs.
    std::string children =
        LegacyTag("HBWinText", kDialogButtonRow, {10, kDialogRowTop, kDialogWidth - 10, kDialogHeight - 6},
                  " caption=\"\" " + SeeThroughText()) +
        LegacyTag(Hex(kDialogHTMLClass).c_str(), kDialogTextChild,
                  {110, 30, kDialogWidth - 10, kDialogRowTop - 4}) +
        LegacyTag("HBWinBMP", kDialogPictureChild, {10, 30, 100, 120}) +
        LegacyTag("HBWinGen", kDialogHeadChild, {10, 30, 100, 120}, " titlebar=no outline=no");
    const auto [buttons, count] = DialogButtons(layout);
    for (size_t index = 0; index < count; ++index)
        children += StandardButton(buttons[index].id, DialogButtonArea(index, count), buttons[index].caption);
    // The children are nested after the dialog's own tag, so their areas are counted from the
    // dialog's corner, which MissionDialogArea puts at 0, 0.
    return LegacyTag("HBWinGen", DialogWindow(layout), MissionDialogArea(),
                     " caption=\"" + std::string(DialogCaption(layout)) +
                         "\" fillcolor=" + Colour(kAdvisorPanelRGB)) +
           "<children>\n" + children + "</children>\n";
}

bool WriteMissionDialogs(cPackageWriter& package, std::string& error)
{
    // The layout ID serves both as the resource's instance and as the choice of its content.
    for (const uint32 layout : {kMissionOfferLayout, kMissionOutcomeLayout, kMissionFailureLayout})
        if (!package.Raw({0, kLayoutGroup, layout}, MissionDialogLayoutText(layout)))
            return error = "cannot write the mission dialogs", false;
    // The layouts are already in the package when a text fails, so a false result can leave it
    // partly filled.
    for (const sDialogText& text : kDialogTexts)
        if (!package.Text({kVQMTextResourceType, cADVString::kTextGroup, text.instance}, text.text))
            return error = "cannot write the mission dialogs' texts", false;
    return true;
}
} // namespace GameDataFolder
