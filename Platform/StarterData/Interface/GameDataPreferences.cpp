/*
 * Builds the layout texts of the game settings dialog with its two pages, of the credits and of
 * the building style panel, and writes them into the package with the credits' HTML and a
 * two-colour background picture. Small helpers turn an id, a rectangle and attributes into one
 * tag, and the page builders join such tags into nested windows. The layout texts and the public
 * area functions take their rectangles from the same helpers, so a control moved in one place
 * moves in both. Nothing is kept between calls.
 */
#include "Platform/StarterData/Interface/GameDataPreferences.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"

#include <iterator>

namespace GameDataFolder
{
namespace nsPreferenceScreens
{
// The settings pages and the credits share this top left corner: the pages cover 120,80 to 480,340
// and the credits 120,80 to 540,400.
constexpr int32 kDialogLeft = 120;
constexpr int32 kDialogTop = 80;
constexpr int32 kPageWidth = 360;
constexpr int32 kPageHeight = 260;
constexpr int32 kRowHeight = 28;
constexpr int32 kCreditsWidth = 420;
constexpr int32 kCreditsHeight = 320;
constexpr uint32 kStyleWindowID = 0xABC619D2;
constexpr uint32 kStylesButtonID = 0xABC54125;
constexpr int32 kStyleWidth = 300;
// The styles' list, then the page that folds away below it: the modes, the
// years and Fewer, or More in its place.
constexpr int32 kStyleRowTop = 8;
constexpr int32 kStyleRowStep = 26;
// The 4 is the number of entries in kStyles written out, which gives 8 + 4 * 26 = 112. A fifth
// style needs it raised, or its box would overlap the page that starts at this height.
constexpr int32 kStyleListHeight = kStyleRowTop + 4 * kStyleRowStep;
// Both page heights leave 8 pixels under their lowest control: Fewer ends at 52 of 60, More at 28
// of 36.
constexpr int32 kExpandedStyleHeight = 60;
constexpr int32 kCollapsedStyleHeight = 36;
using BSP = cVQMBuildingSelectWinProc;
constexpr uint32 kFewerButtonID = BSP::kCollapseButton;
constexpr uint32 kMoreButtonID = BSP::kExpandButton;
// The controls inside their pages: the two modes, the years and Fewer, or
// More.
struct sPageControl
{
    uint32 id;
    // Measured from the page's own corner, not from the panel's.
    cJXRect area;
};
// More lies in the collapsed page, the others in the expanded one. Both pages start at the same
// height, so one offset turns any of these areas into panel coordinates.
constexpr sPageControl kPageControls[] = {
    {BSP::kOneStyleRadio, {10, 0, 140, 22}}, {BSP::kAllStylesRadio, {150, 0, 290, 22}},
    {BSP::kYearsSpinner, {68, 30, 92, 50}},  {kFewerButtonID, {150, 28, 290, 52}},
    {kMoreButtonID, {150, 4, 290, 28}},
};

// An id that is not in the table gives an empty rectangle, which BuildingStyleButtonArea reads as
// an unknown control.
cJXRect PageArea(uint32 id)
{
    for (const sPageControl& control : kPageControls)
        if (control.id == id)
            return control.area;
    return {};
}

struct sLabelledControl
{
    uint32 id;
    const char* caption;
};

// The order sets the rows, the first box in row 0, and GamePreferencesBoxArea counts the same way.
// The number of entries decides where the buttons below them go.
constexpr sLabelledControl kPreferenceBoxes[] = {
    {0x4A7F19F2, "Go to new disasters"},
    {0x4A7F19F3, "Scroll at the screen's edges"},
    {0x4A7F19F4, "Ask about mismatched edges"},
    {0x4A7F19F5, "Advisor pop-ups"},
    {0x4A7F19F6, "Tool tips"},
};
// The ids must follow one another without a gap, in this order, because BuildingStyleButtonArea
// finds a style's row by subtracting the first id.
constexpr sLabelledControl kStyles[] = {
    {0x2000, "Brick"}, {0x2001, "Stone"}, {0x2002, "Glass"}, {0x2003, "Timber"}};

// Ends after the opening tag; a window with children gets its children block appended by the
// caller.
std::string Tag(const char* clsid, uint32 id, const cJXRect& area, const std::string& attributes)
{
    return std::string("<LEGACY clsid=") + clsid + " id=" + Hex(id) + " " + Area(area) + " " + attributes +
           ">\n";
}

// The button's style with its picture, if any, as in "style=standard".
std::string Button(uint32 id, const cJXRect& area, const char* caption,
                   const std::string& style = "style=standard")
{
    // The caption goes between the quotes unchanged, so it must not hold a double quote itself.
    return Tag("HBWinBtn", id, area, style + " caption=\"" + caption + "\" showcaption=yes autosize=no");
}

std::string Label(const cJXRect& area, const char* caption)
{
    // Labels share this one id and cannot be told apart by it. A text that has to be found later
    // needs its own id, as the one beside the years spinner has.
    return Tag("HBWinText", 0x0D47A0C1, area, std::string("caption=\"") + caption + "\" " + SeeThroughText());
}

std::string Panel(uint32 id, const cJXRect& area, const std::string& children, const char* more = "")
{
    return Tag("HBWinGen", id, area, std::string("titlebar=no outline=no ") + more) + "<children>\n" +
           children + "</children>\n";
}

cJXRect Row(int32 row, int32 left = 10, int32 width = kPageWidth - 20)
{
    // The first 30 pixels are left to the page's heading. A row takes 28, of which 4 stay free as
    // a gap, so row 5 covers 170 to 194.
    const int32 top = 30 + row * kRowHeight;
    return {left, top, left + width, top + kRowHeight - 4};
}

cJXRect PageButton(uint32 id)
{
    // The first row after the boxes, row 5 with five of them; the tutorials button below it then
    // ends at 222 of the page's 260. A sixth box would still fit, but a seventh would push that
    // button down to 278.
    const int32 row = int32(std::size(kPreferenceBoxes));
    switch (id)
    {
    case 0xEA57DA59:
        return Row(row, 10, 100);
    case 0x6A57DA48:
        return Row(row, 125, 100);
    case 0x0A57DA65:
        return Row(row, 240, 100);
    case 0xEA5E99D9:
        return Row(row + 1, 10, 220);
    // The next two are on the reset page, so their row is fixed and does not move with the number
    // of check boxes.
    case 0xEA57DB7F:
        return Row(2, 10, 150);
    case 0xEA57DB7E:
        return Row(2, 190, 150);
    default:
        return {};
    }
}

std::string FirstPage()
{
    std::string children = Label({10, 4, kPageWidth - 10, 26}, "Game settings");
    int32 row = 0;
    for (const sLabelledControl& box : kPreferenceBoxes)
        children += Button(box.id, Row(row++), box.caption, CheckBoxStyle());
    children += Button(0xEA57DA59, PageButton(0xEA57DA59), "Accept") +
                Button(0x6A57DA48, PageButton(0x6A57DA48), "Close") +
                Button(0x0A57DA65, PageButton(0x0A57DA65), "Credits") +
                Button(0xEA5E99D9, PageButton(0xEA5E99D9), "Reset the tutorials...");
    return Panel(0x2A57DB84, GamePreferencesPageArea(), children);
}

// Takes the same rectangle as the first page, so the two cover each other when both are visible.
std::string ResetPage()
{
    const std::string children = Label(Row(0), "Play the tutorial cities again from the start?") +
                                 Button(0xEA57DB7F, PageButton(0xEA57DB7F), "Reset") +
                                 Button(0xEA57DB7E, PageButton(0xEA57DB7E), "Back");
    return Panel(0x2A57DC83, GamePreferencesPageArea(), children);
}

cJXRect StyleRowArea(size_t index)
{
    // A box is 22 high in a step of 26: index 2 covers 60 to 82.
    const int32 top = kStyleRowTop + int32(index) * kStyleRowStep;
    return {10, top, 140, top + 22};
}

// Each style is a check box whose tick shows plainly when the style is
// chosen.
std::string StyleList()
{
    std::string children;
    for (size_t index = 0; index < std::size(kStyles); ++index)
        children += Button(kStyles[index].id, StyleRowArea(index), kStyles[index].caption, CheckBoxStyle());
    return children;
}

// The chosen mode shows its dot; the years spinner its arrows.
std::string ExpandedStyleControls()
{
    return Button(BSP::kOneStyleRadio, PageArea(BSP::kOneStyleRadio), "One at a time", RadioButtonStyle()) +
           Button(BSP::kAllStylesRadio, PageArea(BSP::kAllStylesRadio), "All at once", RadioButtonStyle()) +
           Label({10, 30, 64, 50}, "Years:") +
           Tag("HBWinSpinner", BSP::kYearsSpinner, PageArea(BSP::kYearsSpinner), "minmax=(0,50) stepsize=1") +
           Tag("HBWinText", BSP::kYearsText, {96, 30, 140, 50}, "caption=\"\" " + SeeThroughText()) +
           Button(kFewerButtonID, PageArea(kFewerButtonID), "Fewer");
}

// The Styles button's row of the mayor's column, below the news.
int32 StylesButtonTop()
{
    // Menus are passed over, so a button with this id inside a menu does not count. The button's
    // top is measured within its column, and kPanelTop turns it into a height in the view. Without
    // such a button the panel starts at the columns' top, 48.
    for (const sButtonColumn& column : ButtonColumns())
        for (size_t index = 0; index < column.buttons.size(); ++index)
            if (!column.menu && column.buttons[index].id == kStylesButtonID)
                return kPanelTop + ColumnButtonArea(index).top;
    return kPanelTop;
}
} // namespace nsPreferenceScreens

cJXRect GamePreferencesPageArea()
{
    using namespace nsPreferenceScreens;
    return {kDialogLeft, kDialogTop, kDialogLeft + kPageWidth, kDialogTop + kPageHeight};
}

cJXRect GamePreferencesBoxArea(size_t index)
{
    // The index is not checked against the number of boxes; a larger one gives the rows below
    // them.
    return nsPreferenceScreens::Row(int32(index));
}

cJXRect GamePreferencesButtonArea(uint32 id)
{
    return nsPreferenceScreens::PageButton(id);
}

cJXRect CreditsArea()
{
    using namespace nsPreferenceScreens;
    return {kDialogLeft, kDialogTop, kDialogLeft + kCreditsWidth, kDialogTop + kCreditsHeight};
}

cJXRect CreditsTextArea()
{
    using namespace nsPreferenceScreens;
    // The text ends at 276 and the close button starts at 284, so changing one margin means
    // checking the other.
    return {10, 10, kCreditsWidth - 10, kCreditsHeight - 44};
}

cJXRect CreditsCloseArea()
{
    using namespace nsPreferenceScreens;
    return {kCreditsWidth / 2 - 50, kCreditsHeight - 36, kCreditsWidth / 2 + 50, kCreditsHeight - 10};
}

cJXRect BuildingStyleArea()
{
    using namespace nsPreferenceScreens;
    // The panel lines up with the top of the Styles button, runs from 164 to 464 across and is 112
    // + 60 = 172 high.
    const int32 top = StylesButtonTop();
    return {kMenuBesideButton + 16, top, kMenuBesideButton + 16 + kStyleWidth,
            top + kStyleListHeight + kExpandedStyleHeight};
}

cJXRect BuildingStyleCollapsedArea()
{
    using namespace nsPreferenceScreens;
    // Folding moves the bottom edge alone: the panel is 148 high instead of 172.
    const cJXRect panel = BuildingStyleArea();
    return {panel.left, panel.top, panel.right, panel.top + kStyleListHeight + kCollapsedStyleHeight};
}

cJXRect BuildingStyleButtonArea(uint32 id)
{
    using namespace nsPreferenceScreens;
    // A style's id becomes its row: 0x2002 is row 2.
    if (id >= kStyles[0].id && id < kStyles[0].id + std::size(kStyles))
        return StyleRowArea(id - kStyles[0].id);
    // Tested before the shift, because an empty rectangle moved down by the list's height would no
    // longer compare as empty. For a known control the shift leads from page to panel coordinates:
    // Fewer's 28 to 52 becomes 140 to 164.
    const cJXRect area = PageArea(id);
    if (area == cJXRect{})
        return {};
    return {area.left, kStyleListHeight + area.top, area.right, kStyleListHeight + area.bottom};
}

// The dialog fills the screen; its pages sit in the middle of it.
std::string GamePreferencesLayoutText()
{
    using namespace nsPreferenceScreens;
    // The window starts at 0,0, so the pages' areas inside it are their places on the screen as
    // well.
    return Tag("HBWinGen", 0x2A57DB82, {0, 0, 640, 480}, "caption=\"Game settings\" titlebar=no") +
           "<children>\n" + FirstPage() + ResetPage() + "</children>\n";
}

// The placeholder's area becomes the HTML view's.
std::string CreditsLayoutText()
{
    return nsPreferenceScreens::Tag("HBWinGen", 0x0A592004, CreditsArea(),
                                    "caption=\"Credits\" titlebar=no") +
           "<children>\n" + nsPreferenceScreens::Tag("HBWinText", 0x0A5D0E13, CreditsTextArea(), "") +
           nsPreferenceScreens::Button(0xEA59207D, CreditsCloseArea(), "Close") + "</children>\n";
}

// Beside the mayor's column: the styles, and below them the expanded page
// with the modes and the years, or the collapsed one with a button that
// opens it again.
std::string BuildingStyleLayoutText()
{
    using namespace nsPreferenceScreens;
    // The window has the expanded height, and both pages start right under the list, one over the
    // other.
    return Tag("HBWinGen", kStyleWindowID, BuildingStyleArea(), "titlebar=no") + "<children>\n" +
           StyleList() +
           Panel(0x2BC619AF, {0, kStyleListHeight, kStyleWidth, kStyleListHeight + kExpandedStyleHeight},
                 ExpandedStyleControls()) +
           Panel(0x8BCA20C3, {0, kStyleListHeight, kStyleWidth, kStyleListHeight + kCollapsedStyleHeight},
                 Button(kMoreButtonID, PageArea(kMoreButtonID), "More")) +
           "</children>\n";
}

bool WritePreferenceScreens(cPackageWriter& package, std::string& error)
{
    const char* const credits = "<HTML><BODY><H2>Credits</H2><P>Made by the city's builders.</P>"
                                "<P>Thank you for playing.</P></BODY></HTML>";
    // The chain stops at the first write that fails, and the later ones are not tried.
    const bool written =
        package.Raw({0, kLayoutGroup, kGamePreferencesLayout}, GamePreferencesLayoutText()) &&
        package.Raw({0, kLayoutGroup, kCreditsLayout}, CreditsLayoutText()) &&
        package.Raw({0, kLayoutGroup, kBuildingStyleLayout}, BuildingStyleLayoutText()) &&
        package.Text({kVQMTextResourceType, kCreditsTextGroup, kCreditsTextInstance}, credits) &&
        package.Picture({kImageType, kInterfaceImageGroup, kCandidateListBackground},
                        TwoColourPicture(48, 48, 0xE8ECF4, 0xD0D8E8));
    // The comma expression sets the error and yields false; after a success the error is left as
    // it was.
    return written || (error = "cannot write the preference screens", false);
}
} // namespace GameDataFolder
