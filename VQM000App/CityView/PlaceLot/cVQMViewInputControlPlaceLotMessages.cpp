/*
 * Keeps the tool's display in step with events elsewhere in the city. Subscribe registers or
 * removes the tool for a fixed list of messages, and DoMessage answers them by redrawing the
 * feedback or recalculating the coverage. The flag mbPlacementEffectRunning, set when a
 * placement's coverage effect starts, holds recalculation back until that effect has finished.
 */
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kPlaceLotMessages[] = {cVQMViewInputControlPlaceLot::kMsgGridToggled,
                                        cVQMViewInputControlPlaceLot::kMsgOccupantInserted,
                                        cVQMViewInputControlPlaceLot::kMsgOccupantRemoved,
                                        cVQMViewInputControlPlaceLot::kMsgCoverageEffectFinished,
                                        cVQMViewInputControlPlaceLot::kMsgViewRotatedOrZoomed,
                                        cVQMViewInputControlPlaceLot::kMsgVideoPreferencesApplied};
} // namespace

// Both identifiers give the message target base, and the cast picks that base's own pointer. The
// added reference belongs to the caller; anything else is left to the base class.
bool cVQMViewInputControlPlaceLot::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget2::kIID && iid != kMessageTargetIID)
        return cVQMViewInputControl::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

// Adding and removing walk the same list, so no subscription is left behind. Without a message
// server nothing happens.
void cVQMViewInputControlPlaceLot::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (const uint32 type : kPlaceLotMessages)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

void cVQMViewInputControlPlaceLot::RecalcCoverage()
{
    cIVQMView3DWin* view = GetView();
    if (cVQMCoverageRadiusEffectHelper* coverage = view ? view->GetCoverageHelper() : nullptr)
        coverage->RecalcCoverage();
}

bool cVQMViewInputControlPlaceLot::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kMsgGridToggled:
        if (mbOnMap)
            ShowLocalGrid();
        break;
    case kMsgCoverageEffectFinished:
        mbPlacementEffectRunning = false;
        RecalcCoverage();
        break;
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        // The rings stay as they are while the new building's own ring grows.
        if (!mbPlacementEffectRunning)
            RecalcCoverage();
        break;
    case kMsgViewRotatedOrZoomed:
    case kMsgVideoPreferencesApplied:
        // Drops the footprint and arrow even off the map, so that they are created anew the next
        // time they are shown.
        StopDirectionEffects();
        if (mbOnMap)
            SetVisualUserFeedback(mbPlaceable, mbOnMap, mFeedbackPosition);
        break;
    default:
        break;
    }
    // The result is false for handled messages too.
    return false;
}
