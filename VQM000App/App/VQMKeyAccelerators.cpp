#include "VQM000App/App/VQMKeyAccelerators.h"

#include "HBFrame/HBWin/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/HBWin/cJXWinKeyAccelerator.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"

cJXAutoRefCount<cIHBWinKeyAccelerator> VQMLoadKeyAccelerator(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBWinKeyAccelerator> accelerator;
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBWinKeyAcceleratorRes> bindings;
    if (!resources ||
        !resources->GetResource(key, cIHBWinKeyAcceleratorRes::kIID, bindings.AsPPVoidParam(), 0, nullptr))
        return accelerator;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(cJXWinKeyAccelerator::kCLSID, cIHBWinKeyAccelerator::kIID,
                                               accelerator.AsPPVoidParam()))
        accelerator = new cJXWinKeyAccelerator;
    accelerator->Init();
    bindings->RegisterResources(accelerator);
    return accelerator;
}
