/*
 * Builds the layout texts of the tutorial's panel, its arrows and its exit dialog, and writes them
 * as layout records into an open package. Small helpers turn an ID, an area and a caption into a
 * tag, and the layout functions join such tags into a window with its children. The panel's text
 * takes its size and the spare button's place from the public area functions, so callers of those
 * see the same numbers as the layout.
 */
#include "Platform/StarterData/GameDataTutorialWindow.h"

#include "Platform/StarterData/GameDataLayoutText.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataPanelLayouts.h"

namespace GameDataFolder
{
namespace nTutorialWindowLayouts
{
constexpr uint32 kArrowRGB = 0xE03020;
// IDs and captions pair up by position, so both arrays need the same length and order.
constexpr uint32 kExitDialogButtons[] = {0x6AAEEC41, 0x6AAEEC42, 0x6AAEEC43};
constexpr const char* kExitDialogCaptions[] = {"Go to the region", "Leave the tutorial", "Stay"};
constexpr uint32 kExitDialogTexts[] = {0xCA62395F, 0xCA623979};

// The rest is appended straight after the area, so it must be empty or begin with a space.
std::string Tag(const char* kind, uint32 id, const cJXRect& area, const std::string& rest = "")
{
    return "<LEGACY clsid=" + std::string(kind) + " id=" + Hex(id) + " " + Area(area) + rest + ">\n";
}

std::string Button(uint32 id, const cJXRect& area, const char* caption, const std::string& rest = "")
{
    return Tag("HBWinBtn", id, area,
               " style=standard caption=\"" + std::string(caption) + "\" autosize=no" + rest);
}

// The children follow the window's own closed tag in a block, so they must be finished tags
// already.
std::string Frame(uint32 id, const cJXRect& area, const std::string& look, const std::string& children)
{
    return Tag("HBWinGen", id, area, look) + "<children>\n" + children + "</children>\n";
}
} // namespace nTutorialWindowLayouts

using namespace nTutorialWindowLayouts;

// Laid out at the view's top left; the tutorial moves it to the top right.
cJXRect TutorialPanelArea()
{
    return {0, 0, 260, 200};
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
    // In the 260 x 200 panel the page spans x 6 to 254 and ends at y 160, six above the buttons;
    // Exit spans x 170 to 250, mirroring the spare button's 10 to 90.
    const std::string children =
        Tag("HBWinGen", kTutorialPagePlaceholderID, {6, 26, area.Width() - 6, 160},
            " titlebar=no outline=no") +
        Button(kTutorialSpareButtonID, TutorialSpareButtonArea(), "Next", " winflag_visible=no") +
        Button(kTutorialExitButtonID, {area.Width() - 90, 166, area.Width() - 10, 190}, "Exit");
    return Frame(kTutorialPanelID, area, " caption=\"Tutorial\" fillcolor=" + Colour(kTutorialPanelRGB),
                 children);
}

// A small red block with a flashing button in it.
std::string TutorialArrowLayoutText(size_t which)
{
    // The index must be valid in both ID arrays; 0 gives the left arrow and any other value the
    // right one.
    const std::string button = Button(kTutorialArrowButtonIDs[which], {2, 2, 30, 22}, which == 0 ? "<" : ">");
    return Frame(kTutorialArrowIDs[which], {0, 0, 32, 24},
                 " titlebar=no outline=no fillcolor=" + Colour(kArrowRGB), button);
}

std::string TutorialExitDialogLayoutText()
{
    std::string children = Tag("HBWinTextEdit", kExitDialogTexts[0], {10, 30, 290, 60}) +
                           Tag("HBWinTextEdit", kExitDialogTexts[1], {10, 64, 290, 94});
    for (size_t index = 0; index < std::size(kExitDialogButtons); ++index)
    {
        // Buttons 90 wide at a step of 96 start at 10, 106 and 202; the last ends at 292, inside
        // the 300 wide dialog.
        const int32 left = 10 + int32(index) * 96;
        children +=
            Button(kExitDialogButtons[index], {left, 104, left + 90, 128}, kExitDialogCaptions[index]);
    }
    return Frame(kTutorialExitDialogID, {0, 0, 300, 140},
                 " caption=\"Leave the tutorial?\" fillcolor=" + Colour(kTutorialPanelRGB), children);
}

bool WriteTutorialWindow(cPackageWriter& package, std::string& error)
{
    bool written = package.Raw({0, kLayoutGroup, kTutorialPanelLayout}, TutorialPanelLayoutText()) &&
                   package.Raw({0, kLayoutGroup, kTutorialExitDialogLayout}, TutorialExitDialogLayoutText());
    // After a failed write the && skips the remaining writes, though the loop runs on.
    for (size_t which = 0; which < std::size(kTutorialArrowLayouts); ++which)
        written = written && package.Raw({0, kLayoutGroup, kTutorialArrowLayouts[which]},
                                         TutorialArrowLayoutText(which));
    return written || (error = "cannot write the tutorial window's layouts", false);
}
} // namespace GameDataFolder
