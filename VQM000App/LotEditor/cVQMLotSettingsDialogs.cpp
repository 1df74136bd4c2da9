/*
 * Runs the editor's small dialogs for the slope, a network node's path, the lot's name, its size
 * and its retaining walls. They share one course: open the dialog, show the current value, run it,
 * and write back only after OK, so cancelling leaves the lot as it was. False means that the
 * dialog was cancelled or could not be used; true means that OK was pressed. Changes go to the
 * editor's current lot or through the editor itself, except for the path, which goes into the node
 * passed in.
 */
#include "VQM000App/LotEditor/cVQMLotSettingsDialogs.h"

#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"
#include "VQM000App/LotEditor/cVQMLotEditorListBox.h"
#include "VQM000App/LotEditor/cVQMLotEditorNameLookups.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>
#include <string>

namespace
{

std::string TextOf(cIHBWinTextEdit& editor)
{
    // Copied by length into a string of its own, so the result does not depend on the control
    // afterwards.
    const cIHBString& text = editor.GetText();
    return std::string(text.ToChar(), text.Strlen());
}

void SetText(cIHBWinTextEdit& editor, const std::string& text)
{
    editor.SetText(text.c_str(), unsigned(text.size()), false);
}

// The extent a combo box of sizes 1, 2, ... gives: one past its selected
// entry, the old extent when nothing is selected, 1 when there is no box.
uint32 ExtentFrom(cIHBWinCombo* combo, uint32 old)
{
    if (!combo)
        return 1;
    // Entry 0 stands for size 1, so selection 2 gives 3. This undoes the "size - 1" with which
    // DoSetLotSizeUI selects the entries.
    const int selected = combo->GetSelection();
    return selected < 0 ? old : uint32(selected) + 1;
}
} // namespace

bool cVQMLotSettingsDialogs::ApplySlope(uint32 degrees)
{
    cIVQMLotConfiguration* lot = mEditor.GetLotConfiguration();
    if (!lot)
        return false;
    const float slope = float(degrees);
    // The lot's own limits are tested before the general one, so 85 degrees on a lot with a
    // maximum of 60 gets the first message, and on a lot that allows 90 the second. Either way the
    // view keeps its old slope.
    if (slope > lot->GetMaximumSlope() || slope < lot->GetMinimumSlope())
    {
        mEditor.MessageBoxA(cJXString("Slope is outside min/max values for this lot"),
                            cVQMWinLotConfigurationEditor::kBoxAcknowledge);
        return false;
    }
    if (degrees > kSteepestSlope)
    {
        mEditor.MessageBoxA(cJXString("Slope limited to 80 degrees"),
                            cVQMWinLotConfigurationEditor::kBoxAcknowledge);
        return false;
    }
    // The slope has to be stored first, as the two calls after it take no slope and rebuild the
    // view from what the editor holds.
    mEditor.Set3DViewSlope(degrees);
    mEditor.Prepare3DView();
    mEditor.Refresh3DView();
    return true;
}

bool cVQMLotSettingsDialogs::DoSet3DViewSlopeUI()
{
    cVQMLotEditorDialog dialog(kTextLayout, kTextWindow);
    if (!dialog.IsOpen())
        return false;
    const cJXAutoRefCount<cIHBWinTextEdit> text = dialog.Control<cIHBWinTextEdit>(kTextEditor);
    if (text)
        SetText(*text, std::to_string(mEditor.Get3DViewSlope()));
    dialog.SetCaption(cJXString("Set Slope of Displayed Lot"));
    if (dialog.Run(&mEditor) != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    // ApplySlope shows its own message when it refuses a value, and its result is not passed on:
    // this method still returns true, because OK was pressed.
    if (text)
        ApplySlope(uint32(JXConvertToUintPtrA(TextOf(*text).c_str())));
    return true;
}

bool cVQMLotSettingsDialogs::DoSetNetworkNodePathUI(cVQMLotConfigurationObject& node)
{
    cVQMLotEditorDialog dialog(kTextLayout, kTextWindow);
    if (!dialog.IsOpen())
        return false;
    const cJXAutoRefCount<cIHBWinTextEdit> text = dialog.Control<cIHBWinTextEdit>(kTextEditor);
    // A node whose ID list is too short for the slot shows as 00000000. The list is not lengthened
    // yet, so cancelling leaves it untouched.
    const uint32 path = node.mIDs.size() > cVQMLotConfigurationObject::kPathSlot
                            ? node.mIDs[cVQMLotConfigurationObject::kPathSlot]
                            : 0;
    if (text)
    {
        cJXString shown;
        shown.Sprintf("%08x", path);
        SetText(*text, shown.ToChar());
    }
    dialog.SetCaption(cJXString("Set path ID for connection"));
    if (dialog.Run(&mEditor) != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    // Makes room before the write below, filling new slots with 0. A list that already reaches the
    // slot keeps its length and its other IDs.
    if (node.mIDs.size() <= cVQMLotConfigurationObject::kPathSlot)
        node.mIDs.resize(cVQMLotConfigurationObject::kPathSlot + 1, 0);
    // Read back as hexadecimal, the same form in which the path was shown.
    if (text)
        node.mIDs[cVQMLotConfigurationObject::kPathSlot] = JXAtoUint32HexA(TextOf(*text).c_str());
    return true;
}

bool cVQMLotSettingsDialogs::DoSetLotNameUI()
{
    // The name is set on the concrete class, so a null lot or another implementation of the
    // interface gives a null pointer here and the method returns false.
    auto* lot = dynamic_cast<cVQMLotConfiguration*>(mEditor.GetLotConfiguration());
    cVQMLotEditorDialog dialog(kTextLayout, kTextWindow);
    if (!lot || !dialog.IsOpen())
        return false;
    const cJXAutoRefCount<cIHBWinTextEdit> text = dialog.Control<cIHBWinTextEdit>(kTextEditor);
    cJXString name;
    lot->GetName(name);
    if (text)
        SetText(*text, std::string(name.ToChar(), name.Strlen()));
    if (dialog.Run(&mEditor) != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    // If the layout has no text control, the old name is used again, so OK does not wipe it.
    std::string typed = text ? TextOf(*text) : std::string(name.ToChar(), name.Strlen());
    // A lot is never left with an empty name by this dialog.
    if (typed.empty())
        typed = "<unnamed>";
    lot->SetName(cJXString(typed.c_str()));
    mEditor.MarkModified();
    return true;
}

bool cVQMLotSettingsDialogs::DoSetLotSizeUI()
{
    cIVQMLotConfiguration* lot = mEditor.GetLotConfiguration();
    cVQMLotEditorDialog dialog(kSizeLayout, kSizeWindow);
    if (!lot || !dialog.IsOpen())
        return false;
    const cJXAutoRefCount<cIHBWinCombo> widths = dialog.Control<cIHBWinCombo>(kWidthCombo);
    const cJXAutoRefCount<cIHBWinCombo> depths = dialog.Control<cIHBWinCombo>(kDepthCombo);
    uint32 width = 0;
    uint32 depth = 0;
    lot->GetSize(width, depth);
    // Entries count from 0 and sizes from 1, so a width of 3 selects entry 2.
    if (widths)
        widths->SetSelection(int(width) - 1, true);
    if (depths)
        depths->SetSelection(int(depth) - 1, true);
    if (dialog.Run(&mEditor) != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    // Both sides are passed together, even if only one was changed. A combo with nothing selected
    // keeps the old side, but one missing from the layout gives 1.
    mEditor.SetLotSize(ExtentFrom(widths, width), ExtentFrom(depths, depth), true);
    return true;
}

bool cVQMLotSettingsDialogs::DoSetRetainingWallUI(const cVQMLotEditorNameLookups& names)
{
    cIVQMLotConfiguration* lot = mEditor.GetLotConfiguration();
    cVQMLotEditorDialog dialog(kWallLayout, kWallWindow);
    const cJXAutoRefCount<cIHBWinGrid> grid = dialog.Control<cIHBWinGrid>(kWallGrid);
    // Checked only after the dialog and grid have been asked for, because all three are needed
    // before any row can be filled.
    if (!lot || !dialog.IsOpen() || !grid)
        return false;
    cVQMLotEditorListBox::Prepare(*grid);
    std::vector<uint32> walls;
    // Rows come from the simulator's wall types, not from the lot, so without a simulator the grid
    // stays empty.
    if (WL::spBuildingDevelopmentSim)
        WL::spBuildingDevelopmentSim->GetAllLotRetainingWallTypes(walls);
    std::vector<uint32>& current = lot->GetRetainingWallIDArray();
    for (size_t row = 0; row < walls.size(); ++row)
    {
        cJXString name;
        names.GetRetainingWallName(walls[row], name, WL::spBuildingDevelopmentSim);
        // Walls the lot already uses start out selected, so pressing OK at once keeps them.
        const bool selected = std::find(current.begin(), current.end(), walls[row]) != current.end();
        cVQMLotEditorListBox::SetRow(*grid, int32(row), cVQMLotEditorListBox::HexID(walls[row]),
                                     name.ToChar(), selected);
    }
    if (dialog.Run(&mEditor) != cVQMWinLotConfigurationEditor::kDialogOK)
        return false;
    // The selection replaces the whole array rather than adding to it: deselecting a row removes
    // that wall, and an ID that had no row does not survive OK.
    lot->GetRetainingWallIDArray() = cVQMLotEditorListBox::SelectedIDs(*grid);
    mEditor.MarkModified();
    mEditor.Redraw();
    return true;
}
