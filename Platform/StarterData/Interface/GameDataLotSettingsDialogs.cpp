/*
 * Builds six dialog layouts as markup text and stores each one as a raw resource in the shared
 * layout group. WriteLotSettingsDialogs drives it: small helpers return one tag per control, the
 * layout functions join these into a string of children, and Dialog wraps them in a titled window.
 * Window, control and layout IDs come mostly from the dialog classes of the application, so a
 * layout and the class behind it use the same numbers. Positions of children count from their
 * dialog's corner, not from the screen's.
 */
#include "Platform/StarterData/Interface/GameDataLotSettingsDialogs.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "VQM000App/LotEditor/cVQMLotCompatibilitiesDialog.h"
#include "VQM000App/LotEditor/cVQMLotEditorSelectionDialog.h"
#include "VQM000App/LotEditor/cVQMLotSettingsDialogs.h"

#include <initializer_list>
#include <string>

namespace GameDataFolder
{
namespace nLotSettingsLayouts
{
using tCompatibilities = cVQMLotCompatibilitiesDialog;
using tSelection = cVQMLotEditorSelectionDialog;
using tSettings = cVQMLotSettingsDialogs;

// A lot is at most this many cells a side in the size dialog.
constexpr int kLargestLotSide = 16;
// SelectionLayoutText derives the grid, the button row and the window from these two, so a change
// here moves them together. With 360 by 560 the grid covers 10 to 350 across and 30 to 520 down,
// and the buttons stand at 528 to 552.
constexpr int32 kListWidth = 360;
constexpr int32 kListHeight = 560;

std::string ListGrid(uint32 id, const cJXRect& area)
{
    return "<LEGACY clsid=HBWinGrid id=" + Hex(id) + " " + Area(area) + ">\n";
}

// The entries run from 1 up without a gap, so the entry at zero-based position n reads n + 1;
// position 0 is "1" and position 15 is "16".
std::string SizeCombo(uint32 id, const cJXRect& area)
{
    std::string entries;
    for (int side = 1; side <= kLargestLotSide; ++side)
        entries += " listelement=\"" + std::to_string(side) + "\"";
    return "<LEGACY clsid=HBWinCombo id=" + Hex(id) + " " + Area(area) + entries + ">\n";
}

// The window is 240 wide and 146 high. OK spans 40 to 110 and Cancel 120 to 190, both from 110
// down to 134, which leaves 12 below them.
std::string SizeLayoutText()
{
    const std::string children =
        Label({20, 36, 90, 58}, "Width") + SizeCombo(tSettings::kWidthCombo, {100, 36, 180, 58}) +
        Label({20, 70, 90, 92}, "Depth") + SizeCombo(tSettings::kDepthCombo, {100, 70, 180, 92}) +
        LotDialogOKAndCancel(40, 110);
    return GameDataFolder::Dialog(tSettings::kSizeWindow, {60, 60, 300, 206}, "Lot Size", children);
}

// One range serves every spinner of the compatibilities dialog: whole steps from 0 to 90, for the
// slopes and the growth stage alike.
std::string SettingSpinner(uint32 id, const cJXRect& area)
{
    return "<LEGACY clsid=HBWinSpinner id=" + Hex(id) + " " + Area(area) + " minmax=(0,90) stepsize=1>\n";
}

std::string LotCompatibilitiesLayoutText()
{
    std::string children = DialogButton(tCompatibilities::kWaterBox, {20, 36, 200, 58}, "Water", "checkbox");
    // The order of the rows is the order on screen from top to bottom; the ID ties each spinner to
    // its setting, so rows can be swapped freely.
    const struct
    {
        uint32 id;
        const char* label;
    } spinners[] = {{tCompatibilities::kSlopeBeforeFoundationSpinner, "Slope before foundation"},
                    {tCompatibilities::kMaximumSlopeSpinner, "Maximum slope"},
                    {tCompatibilities::kMinimumSlopeSpinner, "Minimum slope"},
                    {tCompatibilities::kGrowthStageSpinner, "Growth stage"}};
    // Four rows, 30 apart, start at 66, 96, 126 and 156. The last ends at 178, 12 above the road
    // boxes at 190, so a fifth row would overlap them unless they move down.
    int32 top = 66;
    for (const auto& spinner : spinners)
    {
        children += Label({20, top, 170, top + 22}, spinner.label) +
                    SettingSpinner(spinner.id, {180, top, 240, top + 22});
        top += 30;
    }
    const char* const sides[] = {"Road 1", "Road 2", "Road 3", "Road 4"};
    // The boxes take consecutive IDs from kFirstRoadBox, and kRoadSides may not exceed the four
    // captions, or the index runs past the array. Each box is 56 wide in steps of 60, so the
    // fourth spans 200 to 256, just left of the grids at 260.
    for (int side = 0; side < tCompatibilities::kRoadSides; ++side)
        children += DialogButton(tCompatibilities::kFirstRoadBox + uint32(side),
                                 {20 + 60 * side, 190, 76 + 60 * side, 212}, sides[side], "checkbox");
    children += ListGrid(tCompatibilities::kZoneGrid, {260, 36, 560, 200}) +
                ListGrid(tCompatibilities::kWealthGrid, {260, 206, 560, 260}) +
                ListGrid(tCompatibilities::kPurposeGrid, {260, 266, 560, 380}) +
                LotDialogOKAndCancel(330, 392);
    return GameDataFolder::Dialog(tCompatibilities::kWindow, {20, 30, 600, 456}, "Lot Compatibilities",
                                  children);
}

struct sSortButton
{
    uint32 id;
    const char* caption;
};

// Sort buttons fill the bottom row from the left and OK and Cancel take its right end, from 200 to
// 350. Two sort buttons cover 10 to 74 and 80 to 144; a third would span 150 to 214 and run into
// OK.
std::string SelectionLayoutText(const tSelection::Layout& layout, const char* title,
                                std::initializer_list<sSortButton> sortButtons)
{
    std::string children = ListGrid(layout.grid, {10, 30, kListWidth - 10, kListHeight - 40});
    int32 left = 10;
    for (const sSortButton& button : sortButtons)
    {
        children +=
            DialogButton(button.id, {left, kListHeight - 32, left + 64, kListHeight - 8}, button.caption);
        left += 70;
    }
    children += LotDialogOKAndCancel(kListWidth - 160, kListHeight - 32);
    return GameDataFolder::Dialog(layout.window, {40, 40, 40 + kListWidth, 40 + kListHeight}, title,
                                  children);
}
} // namespace nLotSettingsLayouts

// The pair takes 150 by 24 from the given point, so a caller must leave that much room inside its
// dialog. The IDs are the window class's general accept and close buttons, the same in every
// dialog that uses this pair.
std::string LotDialogOKAndCancel(int32 left, int32 top)
{
    return DialogButton(cIHBWinGen::kAcceptButtonID, {left, top, left + 70, top + 24}, "OK") +
           DialogButton(cIHBWinGen::kCloseButtonID, {left + 80, top, left + 150, top + 24}, "Cancel");
}

bool WriteLotSettingsDialogs(cPackageWriter& package, std::string& error)
{
    using namespace nLotSettingsLayouts;
    // Every text is built before the first one is written. The instance must differ from row to
    // row, as type and group are the same for all.
    const struct
    {
        uint32 instance;
        std::string text;
    } layouts[] = {
        {tSettings::kSizeLayout, SizeLayoutText()},
        {tCompatibilities::kLayout, LotCompatibilitiesLayoutText()},
        {tSelection::kBuildingFamilies.layout,
         SelectionLayoutText(tSelection::kBuildingFamilies, "Building Families",
                             {{0xE9432DD7, "By ID"}, {0xE9432DD8, "By name"}})},
        {tSelection::kFloraFamilies.layout,
         SelectionLayoutText(tSelection::kFloraFamilies, "Flora Families",
                             {{0x69433011, "By ID"}, {0x69433012, "By name"}})},
        {tSelection::kPropFamilies.layout,
         SelectionLayoutText(tSelection::kPropFamilies, "Prop Families",
                             {{0x097CEFB2, "By ID"}, {0x097CEFB3, "By name"}})},
        {tSelection::kLotBaseTextures.layout,
         SelectionLayoutText(tSelection::kLotBaseTextures, "Lot Textures", {{0x6987B3FA, "By ID"}})},
    };
    // The first failed write ends the loop and returns false with the error set; layouts written
    // before it are not taken back here.
    for (const auto& layout : layouts)
        if (!package.Raw({0, kLayoutGroup, layout.instance}, layout.text))
            return error = "cannot write the lot editor's settings dialogs", false;
    return true;
}
} // namespace GameDataFolder
