/*
 * Runs the dialog through the base class's RunModal, which calls BeforeRun, waits for the player
 * and calls AfterRun; mChoice carries the answer from there back to DoDialog.
 */
#include "VQM000App/Terrain/cTRNChangeTerrainUI.h"

#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

namespace
{
constexpr unsigned kFirstOption = 1;

// Empty when the window has no such group, which both callers test for.
cJXAutoRefCount<cIHBWinOptGrp> OptionGroup(cIHBWin& window)
{
    cJXAutoRefCount<cIHBWinOptGrp> group;
    if (!window.GetChildAsRecursive(cTRNChangeTerrainUI::kOptionGroupID, cIHBWinOptGrp::kIID,
                                    group.AsPPVoidParam()))
        return {};
    return group;
}
} // namespace

bool cTRNChangeTerrainUI::DoDialog(int& choice)
{
    // The caller's value goes in first and stands unless AfterRun finds the first option chosen.
    mChoice = choice;
    uint64 result = 0;
    if (!RunModal(result) || result != kOKButtonID)
        return false;
    choice = mChoice;
    return true;
}

void cTRNChangeTerrainUI::BeforeRun(cIHBWin& window)
{
    if (cJXAutoRefCount<cIHBWinOptGrp> group = OptionGroup(window))
        group->SetValue(kFirstOption);
}

// The group is read here because RunModal destroys the window right afterwards.
void cTRNChangeTerrainUI::AfterRun(cIHBWin& window, uint64 result)
{
    cJXAutoRefCount<cIHBWinOptGrp> group = OptionGroup(window);
    if (result == kOKButtonID && group && group->GetValue() == kFirstOption)
        mChoice = 0;
}
