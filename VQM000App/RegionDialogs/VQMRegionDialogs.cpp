/*
 * Wraps each region dialog in a plain function that creates it, shows it over the parent and turns
 * its 64-bit result into an index or a yes or no.
 */
#include "VQM000App/RegionDialogs/VQMRegionDialogs.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/RegionDialogs/cVQMDeleteCityDialog.h"
#include "VQM000App/RegionDialogs/cVQMDeleteRegionDialog.h"
#include "VQM000App/RegionDialogs/cVQMImportCityDialog.h"
#include "VQM000App/RegionDialogs/cVQMLoadRegionDialog.h"
#include "VQM000App/RegionDialogs/cVQMNewRegionDialog.h"

#include <cstdint>

namespace RegionDialogEntries
{
template <class tDialog> int64 Run(cIHBWin* parent)
{
    // Held by reference count because the dialogs' destructors are private; the reference lasts
    // until Display has returned.
    const cJXAutoRefCount<tDialog> dialog(new tDialog);
    return dialog->Display(parent);
}

// Only an index the nation can have: the modal result is wider.
int32 RegionIndex(int64 result)
{
    // Without the upper bound a result of 4294967296 would be cut to 0 and name the first region.
    return result >= 0 && result <= INT32_MAX ? int32(result) : -1;
}
} // namespace RegionDialogEntries

int32 VQMDisplayNewRegionDialog(cIHBWin* parent)
{
    return RegionDialogEntries::RegionIndex(RegionDialogEntries::Run<cVQMNewRegionDialog>(parent));
}

int32 VQMDisplayLoadRegionDialog(cIHBWin* parent)
{
    return RegionDialogEntries::RegionIndex(RegionDialogEntries::Run<cVQMLoadRegionDialog>(parent));
}

bool VQMDisplayDeleteRegionDialog(cIHBWin* parent)
{
    // Only a positive result confirms; Cancel's 0 and a failure's -1 both leave things undeleted.
    return RegionDialogEntries::Run<cVQMDeleteRegionDialog>(parent) > 0;
}

bool VQMDisplayDeleteCityDialog(cIHBWin* parent)
{
    return RegionDialogEntries::Run<cVQMDeleteCityDialog>(parent) > 0;
}

bool VQMDisplayImportCityDialog(cIHBWin* parent, int32 width, int32 height, int32& regionIndex, int32& x,
                                int32& y, cJXString& path)
{
    // Kept in a local rather than going through Run, since the choice is read from the dialog
    // after it closes.
    const cJXAutoRefCount<cVQMImportCityDialog> dialog(new cVQMImportCityDialog(width, height));
    if (dialog->Display(parent) <= 0)
        return false;
    regionIndex = dialog->GetRegionIndex();
    x = dialog->GetX();
    y = dialog->GetY();
    path = dialog->GetPath();
    return true;
}
