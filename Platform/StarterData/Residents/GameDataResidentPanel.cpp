/*
 * Describes the residents' panel as layout text: five slots inside the panel's column, and beside
 * it a title strip, the selected resident's mode window, two message views and the statistics.
 * PanelExtras joins these strings for one panel ID and returns empty extras for other IDs. The
 * Area functions compute rectangles for outside callers, and the layout code places its own
 * windows with them, so a caller asking where a button lies gets the place it was given. Mode
 * buttons and statistics are placed by their index in a table, so table order is screen order.
 */
#include "Platform/StarterData/Residents/GameDataResidentPanel.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <algorithm>
#include <iterator>

namespace GameDataFolder
{
// Named rather than anonymous: the starter data builds in unity batches.
namespace ResidentPanelLayout
{
constexpr uint32 kResidentPanelID = 0xCA1F1D9C;
constexpr uint32 kResidentAdviceListClass = 0xCA1492AC;
constexpr uint32 kResidentWindowRGB = 0xE4ECDC;
constexpr uint32 kResidentPortraitRGB = 0xC8D0D8;
constexpr int32 kSlotHeight = 46;
constexpr int32 kSlotWidth = kMenuBesideButton - kPanelInset;
constexpr int32 kPortraitWidth = 36;
constexpr int32 kPortraitHeight = 41;
// The selected resident's windows lie right of the panel.
constexpr int32 kBesideLeft = kMenuBesideButton + kPanelInset;
constexpr int32 kBesideWidth = 330;

// These five tables run parallel and are indexed by slot, so each needs five entries in slot
// order. The IDs follow no common step, so they cannot be computed from a base and the slot.
constexpr uint32 kNameBitmaps[] = {0x8A1F1DF3, 0x8A1F1E09, 0xEA22EDCC, 0x2A22EDDB, 0x8A22EDEC};
constexpr uint32 kNameButtons[] = {0x8A1F1DC3, 0x8A1F1DCC, 0xAA1F1DD6, 0x6A1F1DE0, 0x4A1F1DEA};
constexpr uint32 kSecondNameButtons[] = {0xCA9DF384, 0xCA9DF383, 0xCA9DF382, 0xCA9DF381, 0xCA9DF380};
constexpr uint32 kEmptySlotButtons[] = {0x8A8F410C, 0x8A8F410D, 0x8A8F410E, 0x8A8F410F, 0x8A8F4120};
constexpr uint32 kNameTexts[] = {0x2A1F1DFE, 0x0A1F1E12, 0x6A22EDD3, 0x0A22EDE4, 0xEA22EDF5};

// The mode window's buttons, two rows of six.
struct sResidentButton
{
    uint32 id;
    const char* caption;
};
// The position in this table decides a button's place: the first six fill the upper row, the rest
// the lower. IDs must be unique, as ResidentModeButtonArea stops at the first match.
constexpr sResidentButton kModeButtons[] = {
    {0xAA1D9734, "Messages"}, {0xAA90B2C9, "More"},  {0xEA628ABC, "Figures"}, {0xCA1F1E9B, "Find"},
    {0x4BBAAA50, "Send"},     {0x6BBAAA5D, "Drive"}, {0x2BBAAA79, "Move"},    {0x8BBAAA80, "New job"},
    {0x2BBAAA68, "Car"},      {0xEBBAAA70, "Walk"},  {0xEA57DA69, "Evict"},   {0xAA1F1E96, "Back"},
};
constexpr int32 kModeButtonWidth = 52;
constexpr int32 kModeButtonStep = 54;

// The statistics: a caption and the text beside it, a row each, the
// biography below them; the view lies below the mode window.
constexpr int32 kFirstStatisticRow = 6;
constexpr int32 kStatisticRowStep = 22;
constexpr int32 kViewsBelowModeWindow = 112;
constexpr sResidentButton kStatistics[] = {
    {0x8A1F1EFF, "Name"},     {0x8A1F1F00, "Wealth"},    {0x8A1F1F01, "Sign"},
    {0x8A1F1F02, "Age"},      {0x8A1F1F03, "Home"},      {0x8A1F1F04, "Job title"},
    {0x8A1F1F05, "Works at"}, {0x8A1F1F06, "Education"}, {0x8A1F1F07, "Health"},
};

std::string Label(uint32 id, const cJXRect& area, const char* caption = "")
{
    return LegacyTag("HBWinText", id, area, " caption=\"" + std::string(caption) + "\" " + SeeThroughText());
}

std::string Portrait(uint32 id, int32 left, int32 top)
{
    return LegacyTag("HBWinBMP", id, {left, top, left + kPortraitWidth, top + kPortraitHeight},
                     " fillcolor=" + Colour(kResidentPortraitRGB));
}

std::string Window(uint32 id, const cJXRect& area, const std::string& children, const char* title = "")
{
    return LegacyTag("HBWinGen", id, area,
                     " caption=\"" + std::string(title) + "\" fillcolor=" + Colour(kResidentWindowRGB) +
                         (*title ? "" : " titlebar=no")) +
           "<children>\n" + children + "</children>\n";
}

cJXRect Beside(int32 top, int32 height)
{
    return {kBesideLeft, top, kBesideLeft + kBesideWidth, top + height};
}

// A slot: the portrait at its left; right of it the name over the buttons.
// The empty-slot button and the name button share a place, as only one of
// them shows.
std::string SlotRow(int32 slot, int32 top)
{
    const int32 y = top + slot * kSlotHeight;
    // The narrow bitmap takes 44 to 48 and the name starts at 50, so they do not overlap. The last
    // button uses the 28 that ResidentSlotButtonArea leaves at the right: a gap of 2, 22 of button
    // and a margin of 4.
    const int32 left = 4 + kPortraitWidth + 4;
    const cJXRect button = ResidentSlotButtonArea(slot, top);
    return Portrait(0x22220000 + uint32(slot), ResidentPortraitArea(slot, top).left,
                    ResidentPortraitArea(slot, top).top) +
           LegacyTag("HBWinBMP", kNameBitmaps[slot], {left, y + 2, left + 4, y + 20}) +
           Label(kNameTexts[slot], ResidentNameTextArea(slot, top)) +
           StandardButton(kEmptySlotButtons[slot], button, "Add") +
           StandardButton(kNameButtons[slot], button, "Open") +
           StandardButton(kSecondNameButtons[slot],
                          {button.right + 2, button.top, kSlotWidth - 4, button.bottom}, ">");
}

std::string ModeWindow()
{
    std::string children = Portrait(0x22220055, 4, 4) + Label(0xAA1F1E6A, ResidentModeNameArea()) +
                           LegacyTag("HBWinBMP", 0x2BBAAA69, {270, 26, 298, 46}) +
                           LegacyTag("HBWinBMP", 0x2BBAAA69 + 8, {300, 26, 328, 46});
    for (const sResidentButton& button : kModeButtons)
        children += StandardButton(button.id, ResidentModeButtonArea(button.id), button.caption);
    return Window(0xEA1F1E4E, ResidentModeWindowArea(), children);
}

std::string StatisticsView()
{
    std::string children;
    // All nine captions carry the same ID, so only the text beside a caption can be told apart by
    // ID, through the figure's own.
    for (const sResidentButton& figure : kStatistics)
    {
        const cJXRect text = ResidentStatisticArea(figure.id);
        children +=
            Label(0x0D47A0C2, {8, text.top, 100, text.bottom}, figure.caption) + Label(figure.id, text);
    }
    // Past the nine rows, at 6 + 9 * 22 = 204, the biography runs from 208 to 264.
    // ResidentStatisticsArea adds 68 to the same 204, leaving 8 below it.
    const int32 row = kFirstStatisticRow + int32(std::size(kStatistics)) * kStatisticRowStep;
    children += LegacyTag("HBWinTextEdit", 0x8A243F6E, {8, row + 4, kBesideWidth - 8, row + 60});
    return Window(0x6A61E29F, ResidentStatisticsArea(), children);
}

std::string MessageView(uint32 id, uint32 list, int32 top, int32 height, const std::string& more)
{
    // The list stops 34 above the window's lower edge, which leaves room for the controls in more:
    // at a height of 360 it ends at 326 and the Less button starts at 330. The list's class is
    // given as a number in hex, not by name.
    return Window(
        id, Beside(top, height),
        LegacyTag(Hex(kResidentAdviceListClass).c_str(), list, {4, 4, kBesideWidth - 4, height - 34}) + more);
}
} // namespace ResidentPanelLayout

cJXRect ResidentSlotButtonArea(int32 slot, int32 top)
{
    namespace rp = ResidentPanelLayout;
    // For slot 2 with top at 100 this gives 100 + 92 + 22 = 214. The button ends at 234, inside
    // the slot, which ends at 238.
    const int32 y = top + slot * rp::kSlotHeight + 22;
    const int32 left = 4 + rp::kPortraitWidth + 4;
    return {left, y, rp::kSlotWidth - 28, y + 20};
}

cJXRect ResidentPortraitArea(int32 slot, int32 top)
{
    namespace rp = ResidentPanelLayout;
    const int32 y = top + slot * rp::kSlotHeight + 2;
    return {4, y, 4 + rp::kPortraitWidth, y + rp::kPortraitHeight};
}

cJXRect ResidentNameTextArea(int32 slot, int32 top)
{
    namespace rp = ResidentPanelLayout;
    const int32 y = top + slot * rp::kSlotHeight;
    const int32 left = 4 + rp::kPortraitWidth + 4 + 6;
    return {left, y + 2, rp::kSlotWidth - 4, y + 20};
}

cJXRect ResidentStatisticsArea()
{
    namespace rp = ResidentPanelLayout;
    const int32 rows = int32(std::size(rp::kStatistics));
    return rp::Beside(kPanelTop + rp::kViewsBelowModeWindow,
                      rp::kFirstStatisticRow + rows * rp::kStatisticRowStep + 68);
}

cJXRect ResidentStatisticArea(uint32 id)
{
    namespace rp = ResidentPanelLayout;
    const auto found = std::find_if(std::begin(rp::kStatistics), std::end(rp::kStatistics),
                                    [id](const rp::sResidentButton& figure) { return figure.id == id; });
    // An unknown ID gives an empty rectangle instead of a row past the table's end.
    if (found == std::end(rp::kStatistics))
        return {};
    // Age is entry 3, so its row starts at 6 + 66 = 72.
    const int32 row =
        rp::kFirstStatisticRow + int32(found - std::begin(rp::kStatistics)) * rp::kStatisticRowStep;
    return {104, row, rp::kBesideWidth - 8, row + 20};
}

cJXRect ResidentModeButtonArea(uint32 id)
{
    namespace rp = ResidentPanelLayout;
    const auto found = std::find_if(std::begin(rp::kModeButtons), std::end(rp::kModeButtons),
                                    [id](const rp::sResidentButton& button) { return button.id == id; });
    if (found == std::end(rp::kModeButtons))
        return {};
    const int32 index = int32(found - std::begin(rp::kModeButtons));
    // New job is entry 7: column 1 of the second row, so left is 58 and top is 78.
    const int32 left = 4 + (index % 6) * rp::kModeButtonStep;
    const int32 top = 50 + (index / 6) * 28;
    return {left, top, left + rp::kModeButtonWidth, top + 24};
}

cJXRect ResidentModeNameArea()
{
    return {44, 4, 320, 24};
}

cJXRect ResidentModeWindowArea()
{
    return ResidentPanelLayout::Beside(kPanelTop, 108);
}

bool WriteResidentPanelPictures(cPackageWriter& package)
{
    cJXAutoRefCount<cIHBBuffer> portrait =
        BlankPicture(ResidentPanelLayout::kPortraitWidth, ResidentPanelLayout::kPortraitHeight);
    if (!portrait)
        return false;
    // The colour constant leaves its top byte zero; the OR fills it, giving 0xFF7F9FBF.
    portrait->Fill(0xFF000000 | kResidentDefaultPortraitRGB, 0, 0, ResidentPanelLayout::kPortraitWidth,
                   ResidentPanelLayout::kPortraitHeight, nullptr);
    return package.Picture(
        {GameDataFolder::kImageType, GameDataFolder::kInterfaceImageGroup, kResidentDefaultPortrait},
        portrait);
}

// The 15 covers the Add, Open and > buttons that SlotRow makes for the five slots, so it has to
// follow a change there. Buttons in the windows beside the panel are not counted.
size_t PanelExtraButtonCount(uint32 panelWindowID)
{
    // Three buttons a slot.
    return panelWindowID == ResidentPanelLayout::kResidentPanelID ? 3 * 5 : 0;
}

sPanelExtras PanelExtras(uint32 panelWindowID, int32 top)
{
    namespace rp = ResidentPanelLayout;
    if (panelWindowID != rp::kResidentPanelID)
        return {};
    sPanelExtras extras;
    for (int32 slot = 0; slot < 5; ++slot)
        extras.children += rp::SlotRow(slot, top);
    // The note on free slots takes 20 below the last slot and height allows 24, so 4 stay clear
    // under it. With top at 100 the note starts at 330.
    const int32 bottom = top + 5 * rp::kSlotHeight;
    extras.children += rp::Label(0xEA1F1DBA, {4, bottom, rp::kSlotWidth - 4, bottom + 20}, "A slot is free");
    extras.height = 5 * rp::kSlotHeight + 24;
    const int32 beside = kPanelTop;
    const int32 views = beside + rp::kViewsBelowModeWindow;
    // The title strip ends 2 above the mode window. The two message views and the statistics begin
    // at the same top and so cover the same ground, with heights of 180, 360 and 272.
    extras.siblings = rp::Window(0x698894D3, rp::Beside(beside - 26, 24),
                                 rp::Label(0x0D47A0C3, {4, 2, 300, 22}, "Residents")) +
                      rp::ModeWindow() + rp::MessageView(0xEA1F1E4D, 0xAA1F1EB5, views, 180, "") +
                      rp::MessageView(0xAA1F1EC5, 0x6A1F1F4A, views, 360,
                                      StandardButton(0xAA90B2CA, {4, 330, 80, 354}, "Less")) +
                      rp::StatisticsView();
    return extras;
}
} // namespace GameDataFolder
