/*
 * Shows the context menu of the plan and turns the chosen row number into a call on the editor.
 * The number from PopupMenu is a position in Rows, and Choose matches it against the Row values,
 * so the list and the enum must be kept in step. The save rows are offered to the editor first,
 * and the placing modes go through EnterMode.
 */
#include "VQM000App/LotEditor/cVQMLotEditorEditAreaMenu.h"

#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"

namespace
{
using tEditor = cVQMWinLotConfigurationEditor;

// Positions in Rows counted from 0, separators included: the separators take 3, 9, 18 and 23,
// hence the gaps. A row inserted in the list shifts the values after it; one added after "Set Lot
// Name..." would move kSetLotSize from 5 to 6. Rows 0 to 2 are the save rows and have no name
// here.
enum Row : int
{
    kSetLotName = 4,
    kSetLotSize = 5,
    kSetLotFoundation = 6,
    kSetRetainingWalls = 7,
    kSetCompatibilities = 8,
    kAddBuilding = 10,
    kAddFlora = 11,
    kAddProp = 12,
    kAddLotTexture = 13,
    kAddNetworkNode = 14,
    kAddWaterConstraint = 15,
    kAddTerrainConstraint = 16,
    kEditFences = 17,
    kGoTo3DView = 19,
    kRefresh3DView = 20,
    kCycleLotCondition = 21,
    kSet3DViewSlope = 22,
    kHelp = 24,
};
} // namespace

std::vector<cJXString> cVQMLotEditorEditAreaMenu::Rows()
{
    return tEditor::MenuRows({"Save (Control-S)",
                              "Save As... (Control-Shift-S)",
                              "Save a Copy As... (Control-Alt-S)",
                              "---",
                              "Set Lot Name...",
                              "Set Lot Size...",
                              "Set Lot Foundation...",
                              "Set Lot Retaining Walls...",
                              "Set Lot Compatibilities...",
                              "---",
                              "Add New Building... (B)",
                              "Add New Flora... (F)",
                              "Add New Prop... (P)",
                              "Add New Lot Texture... (T)",
                              "Add New Network Node... (N)",
                              "Add Water Constraint",
                              "Add Terrain Constraint",
                              "Edit Fences... (Control-F)",
                              "---",
                              "Go To 3D View (G)",
                              "Refresh 3D View (R)",
                              "Cycle Lot Condition (C)",
                              "Set 3D View Slope...",
                              "---",
                              "Help... (F1)"});
}

void cVQMLotEditorEditAreaMenu::Show(int x, int y)
{
    Choose(mEditor.PopupMenu(x, y, Rows()));
}

void cVQMLotEditorEditAreaMenu::EnterMode(int mode, bool clearIDs)
{
    // Choosing the mode that is already on changes nothing, so the IDs to place are kept even when
    // clearIDs is true.
    if (mEditor.GetEditMode() == mode)
        return;
    // Cleared before the switch, so that the new mode starts with an empty list instead of the IDs
    // picked for the former one.
    if (clearIDs)
        mEditor.SetIDsToPlace({});
    mEditor.SetEditMode(mode);
}

void cVQMLotEditorEditAreaMenu::Choose(int row)
{
    // A row that DoSaveRow takes is finished here; the others fall through to the switch.
    if (mEditor.DoSaveRow(row))
        return;
    switch (row)
    {
    case kSetLotName:
        mEditor.DoSetLotNameUI();
        break;
    case kSetLotSize:
        mEditor.DoSetLotSizeUI();
        break;
    case kSetLotFoundation:
        // The dialog is told whether the lot has a foundation at this moment.
        mEditor.DoSetFoundationUI(mEditor.LotFoundationIsPresent(), nullptr);
        break;
    case kSetRetainingWalls:
        mEditor.DoSetRetainingWallUI();
        break;
    case kSetCompatibilities:
        mEditor.DoSetLotCompatibilitiesUI();
        break;
    case kAddBuilding:
        mEditor.DoAddNewBuilding();
        break;
    case kAddFlora:
        mEditor.DoAddNewFlora();
        break;
    case kAddProp:
        mEditor.DoAddNewProp(true, true);
        break;
    case kAddLotTexture:
        mEditor.DoAddNewLotBaseTexture();
        break;
    case kAddNetworkNode:
        // Network nodes and fences keep the IDs to place, unlike the two constraint modes below.
        EnterMode(tEditor::kModeNetworkNodes, false);
        break;
    case kAddWaterConstraint:
        EnterMode(tEditor::kModeWaterConstraints, true);
        break;
    case kAddTerrainConstraint:
        EnterMode(tEditor::kModeLandConstraints, true);
        break;
    case kEditFences:
        EnterMode(tEditor::kModeFences, false);
        break;
    case kGoTo3DView:
        mEditor.GoTo3DView();
        break;
    case kRefresh3DView:
        mEditor.Refresh3DView();
        break;
    case kCycleLotCondition:
        mEditor.CycleLotCondition();
        break;
    case kSet3DViewSlope:
        mEditor.DoSet3DViewSlopeUI();
        break;
    case kHelp:
        mEditor.DoShowHelpUI(0);
        break;
    // Separators end here, as does a number outside the menu, so Choose can take the result of
    // PopupMenu unchecked.
    default:
        break;
    }
}
