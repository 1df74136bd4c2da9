/*
 * Fetches the stored key bindings first, then obtains a table object, initialises it and hands it
 * to the bindings to fill. When the fetch fails, the key is logged and an empty pointer goes back,
 * so callers must test the result before using it.
 */
#include "VQM000App/App/VQMKeyAccelerators.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"

cJXAutoRefCount<cIHBWinKeyAccelerator> VQMLoadKeyAccelerator(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBWinKeyAccelerator> accelerator;
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBWinKeyAcceleratorRes> bindings;
    if (!resources ||
        !resources->GetResource(key, cIHBWinKeyAcceleratorRes::kIID, bindings.AsPPVoidParam(), 0, nullptr))
    {
        // The game goes on without keys; the mouse still plays it.
        cJXString what;
        what.Sprintf("0x%08X-0x%08X-0x%08X", unsigned(key.type), unsigned(key.group), unsigned(key.instance));
        VQMAppLogNote("Key accelerator table missing or damaged, no keys are bound", what);
        return accelerator;
    }
    cIHBCOM* registry = ZADID();
    // Without a class registry, or when its lookup fails, the table is constructed directly, so
    // the pointer is set before Init is called.
    if (!registry || !registry->GetClassObject(cJXWinKeyAccelerator::kCLSID, cIHBWinKeyAccelerator::kIID,
                                               accelerator.AsPPVoidParam()))
        accelerator = new cJXWinKeyAccelerator;
    accelerator->Init();
    bindings->RegisterResources(accelerator);
    return accelerator;
}
