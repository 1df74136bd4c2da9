/*
 * Once the prompt has run, carries its check box over to the preference for the notice, whichever
 * button closed it, because the result is not looked at.
 */
#include "VQM000App/Terrain/cTRNEdgeReconcileInformMismatch.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

void cTRNEdgeReconcileInformMismatch::AfterRun(cIHBWin& window, uint64)
{
    cJXAutoRefCount<cIHBWinBtn> checkBox;
    VQMPreferences* preferences = WL::spPreferences;
    if (!preferences ||
        !window.GetChildAsRecursive(kDontAskCheckBoxID, cIHBWinBtn::kIID, checkBox.AsPPVoidParam()) ||
        !checkBox)
        return;
    const bool wanted = !checkBox->IsChecked();
    // Compared as a truth value, so any nonzero setting counts as on and an unchanged choice
    // causes no save.
    if ((preferences->mApp.mbTerrainEdgeMismatchNotice != 0) == wanted)
        return;
    preferences->mApp.mbTerrainEdgeMismatchNotice = wanted ? 1 : 0;
    // Without the application object the new value holds in memory only.
    if (WL::spVQM)
        WL::spVQM->SavePreferences();
}
