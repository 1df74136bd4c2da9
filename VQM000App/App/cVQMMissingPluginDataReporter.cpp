/*
 * Waits for the message that a city has started, then searches the city for occupants with missing
 * models and shows the plug-in packs they name. Init subscribes to the message and makes the
 * filter, DoMessage starts the search, and Shutdown undoes both steps. The filter decides which
 * occupants count; this class gathers their packs and opens the dialog.
 */
#include "VQM000App/App/cVQMMissingPluginDataReporter.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/App/cVQMMissingPluginPackOccupantFilter.h"
#include "VQM000App/App/cVQMMissingPluginPacksDialog.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMMissingPluginDataReporter::cVQMMissingPluginDataReporter() = default;

cVQMMissingPluginDataReporter::~cVQMMissingPluginDataReporter()
{
    if (mbInitialized)
        Shutdown();
}

bool cVQMMissingPluginDataReporter::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget2::kIID)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cVQMMissingPluginDataReporter::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMMissingPluginDataReporter::Release()
{
    return cJXUnknown::Release();
}

// A second call returns false and changes nothing. Without a message server Init still succeeds,
// but no subscription is made.
bool cVQMMissingPluginDataReporter::Init()
{
    if (mbInitialized)
        return false;
    mbInitialized = true;
    if (WL::spMS2)
        WL::spMS2->AddNotification(this, kMsgCityStartFinished);
    mpFilter = new cVQMMissingPluginPackOccupantFilter;
    return true;
}

bool cVQMMissingPluginDataReporter::Shutdown()
{
    if (!mbInitialized)
        return false;
    mbInitialized = false;
    // Without the filter DoPostCityInit returns false, so a search asked for after Shutdown does
    // nothing.
    mpFilter = nullptr;
    if (WL::spMS2)
        WL::spMS2->RemoveNotification(this, kMsgCityStartFinished);
    return true;
}

bool cVQMMissingPluginDataReporter::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kMsgCityStartFinished)
        DoPostCityInit();
    return true;
}

bool cVQMMissingPluginDataReporter::DoPostCityInit()
{
    if (!mpFilter)
        return false;
    // The filter looks for models at the player's current view first. Without view utilities it
    // keeps the zoom and rotation it already has.
    if (const cIVQMViewUtilities* view = WL::spViewUtilities)
    {
        int zoom = 0, rotation = 0;
        view->GetZoomAndRotation(zoom, rotation);
        mpFilter->SetZoomAndRotation(uint32(zoom), uint32(rotation));
    }
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return false;
    ilist<cIVQMOccupant*> missing;
    occupants->GetOccupantsByOccupantManagerCells(missing, nullptr, nullptr, mpFilter, 0xFFFFFFFF);
    // The set reduces the occupants to distinct packs: three occupants naming packs 9, 5 and 9
    // give 5, 9. An occupant whose pack cannot be read is passed over.
    std::set<uint32> packs;
    for (cIVQMOccupant* occupant : missing)
    {
        uint32 pack = 0;
        if (cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(),
                                              cVQMMissingPluginPackOccupantFilter::kPluginPackProperty, pack))
            packs.insert(pack);
    }
    // The list is given back after the loop, which still reads from its occupants, and whether or
    // not a dialog follows.
    occupants->ReleaseOccupantList(missing);
    if (!packs.empty() && VQMGetPopupModalDialogsEnabled())
        ShowMissingPacks(packs);
    return true;
}

void cVQMMissingPluginDataReporter::ShowMissingPacks(const std::set<uint32>& packs)
{
    const cJXAutoRefCount<cVQMMissingPluginPacksDialog> dialog(new cVQMMissingPluginPacksDialog);
    dialog->DoDialog(packs);
}
