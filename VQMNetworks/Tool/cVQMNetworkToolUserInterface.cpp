/*
 * Fetches the tool's UI object from the class registry and hands it out only once its Init has
 * succeeded. On failure the caller's pointer stays null and an object already obtained is
 * released.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

bool cVQMNetworkTool::GetUITool(cIVQMNetworkToolUI** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cIHBCOM* registry = ZADID();
    cIVQMNetworkToolUI* ui = nullptr;
    if (!registry ||
        !registry->GetClassObject(cIVQMNetworkToolUI::kCLSID, cIVQMNetworkToolUI::kIID,
                                  reinterpret_cast<void**>(&ui)) ||
        !ui)
        return false;
    if (!ui->Init(this, GetNetworkType()))
    {
        ui->Release();
        return false;
    }
    *out = ui;
    return true;
}
