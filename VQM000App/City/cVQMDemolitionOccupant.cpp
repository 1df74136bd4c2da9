/*
 * Prices and removes single occupants, each type in its own way, and hands network pieces to the
 * network manager. DemolishOccupant is the entry: with commit false it only quotes, with commit
 * true it also removes, except that buildings wait for their lot and network pieces may be left to
 * a later UpdateNetworks. Region demolition uses that delay to destroy all its pieces in one
 * batch. Demolishing a pole can leave neighbours without any connection, and these are handed back
 * for the caller to deal with.
 */
#include "VQM000App/City/cVQMDemolition.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <vector>

namespace
{
constexpr uint32 kDemolitionBuildingCostFlags = 1;
constexpr int kDemolitionFloraReason = 0;
} // namespace

// A null occupant, or a blown up one when the flags refuse those, returns false with cost
// unwritten. Beyond that check cost is written even when the result is false, so a caller should
// add it up only on success.
bool cVQMDemolition::DemolishOccupant(bool commit, cIVQMOccupant* occupant, PrivilegeType, uint32 flags,
                                      int64* cost, bool skipNetworkUpdate, ilist<cIVQMOccupant*>* orphans)
{
    if (!occupant || ((flags & kFlagRefuseBlownUp) && occupant->IsFlagSet(cIVQMOccupant::kFlagBlownUp)))
        return false;
    int64 price = 0;
    bool result = false;
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeConstruction:
        // The left side decides first, so a mere quote never reaches the removal. Construction
        // sites keep a price of 0.
        result = !commit || RemoveFromCity(occupant, true);
        break;
    case cIVQMOccupant::kTypeBuilding:
        // The building leaves with its lot.
        price = BuildingDemolitionCost(occupant);
        // Commit makes no difference here, and a building for which no price can be had still
        // succeeds, at 0.
        result = true;
        break;
    case cIVQMOccupant::kTypePowerPole:
        result = DemolishPowerPole(commit, occupant, price, orphans);
        break;
    case cIVQMOccupant::kTypeFoundation:
        // A foundation that is no longer filed in the city counts as done, so it is not removed a
        // second time.
        result = !commit || !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled) || RemoveFromCity(occupant, true);
        break;
    case cIVQMOccupant::kTypeFlora:
        result = DemolishFlora(commit, occupant, price);
        break;
    case cIVQMOccupant::kTypeProp:
        result = DemolishProp(commit, occupant);
        break;
    case cIVQMOccupant::kTypeNetwork:
        result = DemolishNetworkPiece(commit, occupant, price, skipNetworkUpdate);
        break;
    // Types not listed are refused, with a price of 0.
    default:
        break;
    }
    if (cost)
        *cost = price;
    return result;
}

int64 cVQMDemolition::BuildingDemolitionCost(cIVQMOccupant* occupant) const
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (!WL::spBuildingDevelopmentSim ||
        !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
        return 0;
    return WL::spBuildingDevelopmentSim->GetCostOfOccupantDemolition(building, kDemolitionBuildingCostFlags);
}

// The order matters: the neighbours are noted while the connections still exist, then the pole
// leaves the city, then its connections are broken, and only then are the neighbours checked for
// being left alone.
bool cVQMDemolition::DemolishPowerPole(bool commit, cIVQMOccupant* occupant, int64& cost,
                                       ilist<cIVQMOccupant*>* orphans)
{
    cJXAutoRefCount<cIVQMPowerPoleOccupant> pole;
    if (!occupant->QueryInterface(cIVQMPowerPoleOccupant::kIID, pole.AsPPVoidParam()))
        return false;
    // Set before the commit test, so that a quote gets the price as well.
    cost = pole->GetCostOfDemolition();
    if (!commit)
        return true;
    // Holds references, so the neighbours can still be asked about their connections once the pole
    // itself is gone.
    std::vector<cJXAutoRefCount<cIVQMOccupant>> neighbours;
    for (int i = 0, count = pole->GetNumberOfConnections(); i < count; ++i)
        if (cIVQMOccupant* neighbour = pole->GetConnectionOccupant(i))
            neighbours.emplace_back(neighbour);
    PostMessageA(kOccupantDemolishedMessage, occupant, false);
    // Shutdown is put off by passing false, because the pole must still break its connections. It
    // is shut down by hand right after that.
    if (!RemoveFromCity(occupant, false))
        return false;
    pole->BreakAllConnectionsAtDestination(true);
    occupant->Shutdown();
    if (!orphans)
        return true;
    // In a line of poles A, B, C, D, removing B leaves A with no connection, so A is an orphan. C
    // still has D and stays.
    for (cIVQMOccupant* neighbour : neighbours)
    {
        cJXAutoRefCount<cIVQMPowerPoleOccupant> other;
        if (neighbour->QueryInterface(cIVQMPowerPoleOccupant::kIID, other.AsPPVoidParam()) &&
            other->GetNumberOfConnections() == 0)
            orphans->push_back(neighbour);
    }
    return true;
}

// Without the flora simulator there is no price, and the occupant is refused even for a quote.
bool cVQMDemolition::DemolishFlora(bool commit, cIVQMOccupant* occupant, int64& cost)
{
    cIVQMFloraSimulator* flora = WL::spFloraSim;
    if (!flora)
        return false;
    cost = flora->GetCostOfOccupantDemolition(occupant, kDemolitionFloraReason);
    if (commit)
        RemoveFromCity(occupant, true);
    return true;
}

// Props leave through the prop manager instead of the occupant manager, so the shutdown has to be
// done here. They have no price.
bool cVQMDemolition::DemolishProp(bool commit, cIVQMOccupant* occupant)
{
    cIVQMPropManager* props = WL::spPropManager;
    if (!props)
        return false;
    if (!commit)
        return true;
    if (!props->RemovePropA(occupant))
        return false;
    occupant->Shutdown();
    return true;
}

bool cVQMDemolition::DemolishNetworkPiece(bool commit, cIVQMOccupant* occupant, int64& cost,
                                          bool skipNetworkUpdate)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()))
        return false;
    cost = piece->GetCostOfDemolition();
    // With skipNetworkUpdate the piece is only priced and stays in the city until the caller runs
    // UpdateNetworks, as DemolishRegion does for the whole set.
    if (commit && !skipNetworkUpdate && occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        UpdateNetworks(tOccupantSet{occupant});
    return true;
}

// Without an occupant manager this reports failure and leaves the occupant as it is.
bool cVQMDemolition::RemoveFromCity(cIVQMOccupant* occupant, bool shutdown)
{
    return mpOccupantManager && mpOccupantManager->RemoveOccupant(occupant, shutdown, 0);
}

// Pieces go through the network manager so that their neighbours are
// solved again; poles left behind go at once.
void cVQMDemolition::UpdateNetworks(const tOccupantSet& occupants)
{
    ilist<cIVQMOccupant*> pieces;
    for (cIVQMOccupant* occupant : occupants)
    {
        // Passes over what has already left the city, such as a pole that DemolishOccupant removed
        // before, so nothing is taken out twice.
        if (!occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
            continue;
        if (occupant->GetType() == cIVQMOccupant::kTypeNetwork)
        {
            // Keeps the piece alive while the network manager destroys it. The loop at the end
            // gives back this one reference for each piece, also when there is no network manager.
            occupant->AddRef();
            pieces.push_back(occupant);
            if (WL::spNeighborsSim)
                WL::spNeighborsSim->DeleteOccupantConnection(occupant);
        }
        else if (occupant->GetType() == cIVQMOccupant::kTypePowerPole)
        {
            // These poles are still filed, like the orphans that DemolishRegion adds to its set.
            PostMessageA(kOccupantDemolishedMessage, occupant, false);
            RemoveFromCity(occupant, true);
        }
    }
    // Poles are finished by now, so without pieces the network manager is not needed.
    if (pieces.empty())
        return;
    if (cIVQMNetworkManager* networks = WL::NetworkManager())
        networks->DestroyNetworkOccupants(pieces);
    for (cIVQMOccupant* piece : pieces)
        piece->Release();
}

// With post set the message is queued, otherwise it is delivered through a direct send. Both
// payload fields carry the same occupant.
void cVQMDemolition::PostMessageA(uint32 type, cIVQMOccupant* occupant, bool post)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(occupant);
    message->SetIHBUnknown(occupant);
    if (post)
        server->MessagePost(message, false);
    else
        server->MessageSend(message);
}
