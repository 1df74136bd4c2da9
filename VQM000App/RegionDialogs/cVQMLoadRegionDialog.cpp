/*
 * Lists the nation's regions in a list box and ends the modal run with the selected row's ID. That
 * ID is the region's index in the nation, so the rows can be sorted without losing track of which
 * region each one stands for.
 */
#include "VQM000App/RegionDialogs/cVQMLoadRegionDialog.h"

#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace LoadRegionDialog
{
// The list box reads a leading '#' as a mark of its own; doubled, it shows.
constexpr int kAtTheEnd = -2;

cJXAutoRefCount<cIHBWinListBox> RegionList(cIHBWin* dialog)
{
    cJXAutoRefCount<cIHBWinListBox> list;
    if (dialog)
        dialog->GetChildAsRecursive(cVQMLoadRegionDialog::kRegionList, cIHBWinListBox::kIID,
                                    list.AsPPVoidParam());
    return list;
}
} // namespace LoadRegionDialog

void cVQMLoadRegionDialog::HBOnAttach()
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    const cJXAutoRefCount<cIHBWinListBox> list = LoadRegionDialog::RegionList(GetWindow());
    if (!nation || !list)
        return;
    for (int32 index = 0; index < nation->GetRegionCount(); ++index)
    {
        cIVQMRegion* region = nation->GetRegion(index);
        if (!region)
            continue;
        cJXString text(region->GetName());
        // A region called "#5" goes in as "##5". Only the row's text changes, since the answer is
        // taken from the ID.
        if (text.Strlen() > 0 && text.ToChar()[0] == '#')
        {
            cJXString marked("#");
            marked.Append(text);
            text = marked;
        }
        list->InsertString(text, LoadRegionDialog::kAtTheEnd, unsigned(index));
    }
    // Selected by ID and not by row position, because the two differ as soon as a null region has
    // been skipped.
    list->SetSelectionByID(unsigned(nation->GetActiveRegionIndex()), true);
    list->Sort();
}

void cVQMLoadRegionDialog::HBOnOK()
{
    const cJXAutoRefCount<cIHBWinListBox> list = LoadRegionDialog::RegionList(GetWindow());
    // Without a list box, OK answers the same as Cancel.
    EndModalRun(list ? int64(list->GetSelectionID()) : int64(-1));
}

void cVQMLoadRegionDialog::HBOnCancel()
{
    // The base class would answer 0, which here is the index of the first region.
    EndModalRun(-1);
}
