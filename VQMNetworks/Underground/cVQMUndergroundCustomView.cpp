/*
 * Marks surface network pieces as translucent for as long as the view is up. InitCustomView sweeps
 * every city cell once and then subscribes to insertions, which DoMessage feeds into the same
 * MakeTranslucent. The pieces changed are collected in mTranslucentPieces, and ShutdownCustomView
 * walks that list, not the city, to settle their flags.
 */
#include "VQMNetworks/Underground/cVQMUndergroundCustomView.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/VQMUndergroundViews.h"

bool cVQMUndergroundCustomView::InitCustomView()
{
    // Without a city the sweep is skipped, but insertions are still followed.
    if (cIVQMCity* city = WL::spCity)
        for (int x = 0; x < city->CellCountX(); ++x)
            for (int z = 0; z < city->CellCountZ(); ++z)
                SetRoadsTranslucent(x, z);
    if (cIHBMessageServer2* server = WL::spMS2)
        server->AddNotification(this, cIVQMOccupant::kMsgInserted);
    return true;
}

void cVQMUndergroundCustomView::SetRoadsTranslucent(int x, int z)
{
    nVQMUndergroundViews::ForEachOccupantInCell(
        x, z, [this](cIVQMOccupant* occupant) { MakeTranslucent(occupant, kTranslucentAlpha); });
}

void cVQMUndergroundCustomView::MakeTranslucent(cIVQMOccupant* occupant, uint8 alpha)
{
    // Occupants that are no surface network piece give an empty holder and are left alone.
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = nVQMUndergroundViews::AsSurfaceNetworkPiece(occupant);
    if (!piece || piece->HasNetworkFlag(kNetworkFlagConnectionNode))
        return;
    piece->SetNetworkFlag(kNetworkFlagTranslucent);
    if (alpha)
        piece->SetTranslucency(true, alpha);
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    // The list holds a reference, so a piece demolished while the view is up can still be reached
    // at shutdown. A piece met twice is listed twice, which does no harm: the flag ends up the
    // same.
    mTranslucentPieces.push_back(piece);
}

bool cVQMUndergroundCustomView::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || message->GetType() != cIVQMOccupant::kMsgInserted ||
        !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    // Alpha 0 skips SetTranslucency, so only the flag is set on a newly inserted piece.
    if (auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1()))
        MakeTranslucent(occupant, 0);
    return true;
}

bool cVQMUndergroundCustomView::ShutdownCustomView()
{
    // Unsubscribing comes first, so no insertion message can add to the list while it is being
    // walked.
    if (cIHBMessageServer2* server = WL::spMS2)
        server->RemoveNotification(this, cIVQMOccupant::kMsgInserted);
    for (const cJXAutoRefCount<cIVQMNetworkOccupant>& piece : mTranslucentPieces)
    {
        // A piece still under construction stays see-through.
        if (piece->HasNetworkFlag(kNetworkFlagUsable))
            piece->ClearNetworkFlag(kNetworkFlagTranslucent);
        else
            piece->SetNetworkFlag(kNetworkFlagTranslucent);
    }
    mTranslucentPieces.clear();
    return true;
}

void cVQMUndergroundCustomView::RefreshCustomView() {}
