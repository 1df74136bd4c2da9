#include "Platform/StarterData/Advisors/GameDataTutorialWindow.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

namespace GameDataFolder
{
namespace nTutorialWindowLayouts
{
constexpr uint32 kFaceID = 0x0D47A0C1;
constexpr uint32 kExitDialogButtons[] = {0x6AAEEC41, 0x6AAEEC42, 0x6AAEEC43};
constexpr const char* kExitDialogCaptions[] = {"Go to the region", "Leave the tutorial", "Stay"};
constexpr uint32 kExitDialogTexts[] = {0xCA62395F, 0xCA623979};

// A general window without a title bar, of one colour: a text without
// words paints its face, under its other children.
std::string Frame(uint32 id, const cJXRect& area, uint32 rgb, const std::string& children)
{
    const std::string face = LegacyTag("HBWinText", kFaceID, {0, 0, area.Width(), area.Height()},
                                       " caption=\"\" fillcolor=" + Colour(rgb));
    return LegacyTag("HBWinGen", id, area, " titlebar=no outline=no") + "<children>\n" + face + children +
           "</children>\n";
}
} // namespace nTutorialWindowLayouts

using namespace nTutorialWindowLayouts;

// Laid out at the view's top left; the tutorial moves it to the top right.
cJXRect TutorialPanelArea()
{
    return {0, 0, 260, 200};
}

cJXRect TutorialPageArea()
{
    return {6, 6, TutorialPanelArea().Width() - 6, 160};
}

cJXRect TutorialSpareButtonArea()
{
    return {10, 166, 90, 190};
}

// The page fills the panel above its two buttons; the spare one stays
// hidden until a page shows it.
std::string TutorialPanelLayoutText()
{
    const cJXRect area = TutorialPanelArea();
    const std::string children =
        LegacyTag("HBWinGen", kTutorialPagePlaceholderID, TutorialPageArea(), " titlebar=no outline=no") +
        StandardButton(kTutorialSpareButtonID, TutorialSpareButtonArea(), "Next", " winflag_visible=no") +
        StandardButton(kTutorialExitButtonID, {area.Width() - 90, 166, area.Width() - 10, 190}, "Exit");
    return Frame(kTutorialPanelID, area, kTutorialPanelRGB, children);
}

// A red block with a small flashing button in it.
std::string TutorialArrowLayoutText(size_t which)
{
    const std::string button =
        StandardButton(kTutorialArrowButtonIDs[which], {10, 6, 22, 18}, which == 0 ? "<" : ">");
    return Frame(kTutorialArrowIDs[which], {0, 0, 32, 24}, kTutorialArrowRGB, button);
}

std::string TutorialExitDialogLayoutText()
{
    std::string children = LegacyTag("HBWinTextEdit", kExitDialogTexts[0], {10, 30, 290, 60}) +
                           LegacyTag("HBWinTextEdit", kExitDialogTexts[1], {10, 64, 290, 94});
    for (size_t index = 0; index < std::size(kExitDialogButtons); ++index)
    {
        const int32 left = 10 + int32(index) * 96;
        children += StandardButton(kExitDialogButtons[index], {left, 104, left + 90, 128},
                                   kExitDialogCaptions[index]);
    }
    return Frame(kTutorialExitDialogID, {0, 0, 300, 140}, kTutorialPanelRGB, children);
}

bool WriteTutorialWindow(cPackageWriter& package, std::string& error)
{
    bool written = package.Raw({0, kLayoutGroup, kTutorialPanelLayout}, TutorialPanelLayoutText()) &&
                   package.Raw({0, kLayoutGroup, kTutorialExitDialogLayout}, TutorialExitDialogLayoutText());
    for (size_t which = 0; which < std::size(kTutorialArrowLayouts); ++which)
        written = written && package.Raw({0, kLayoutGroup, kTutorialArrowLayouts[which]},
                                         TutorialArrowLayoutText(which));
    return written || (error = "cannot write the tutorial window's layouts", false);
}
} // namespace GameDataFolder
