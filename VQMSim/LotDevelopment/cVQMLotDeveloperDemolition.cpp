// Taking buildings off lots: the two steps of a demolition and the clearing
// of a lot back to empty ground.
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

namespace
{
constexpr uint32 kAllDemolishedOccupants = 0xFFFFFFFF;
constexpr int kFloraClearedByDemolition = 0;
constexpr uint32 kPlainBuildingRemoval = 0;

void LotCellCorners(cIVQMLot* lot, int min[2], int max[2])
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    min[0] = cells.x1;
    min[1] = cells.z1;
    max[0] = cells.x2;
    max[1] = cells.z2;
}

bool IsConnectionNode(cIVQMOccupant* occupant)
{
    const auto network = VQMSimNumbers::Face<cIVQMNetworkOccupant>(occupant);
    return network && network->HasNetworkFlag(kNetworkFlagConnectionNode);
}
} // namespace

void cVQMLotDeveloper::StartDemolishLot(cIVQMLot* lot)
{
    if (!lot)
        return;
    if ((lot->GetFlags() & cIVQMLot::kFlagLevelled) && mpFloraSimulator)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        mpFloraSimulator->DemolishFloraInCellArea(cells, kFloraClearedByDemolition);
    }
    RemoveLotProps(lot);
    RemoveNetworkConnectionNodes(lot);
    ClearLotBuildings(lot, cIVQMLot::kDestructing, true, kPlainBuildingRemoval);
}

// Lots of zones that show no markings exist only for their buildings, so
// they go with them.
void cVQMLotDeveloper::EndDemolishLot(cIVQMLot* lot)
{
    if (!lot || !lot->IsInitialized())
        return;
    lot->SetState(cIVQMLot::kDestroyed, 0, cIVQMLot::kUnknownCause);
    ClearLot(lot);
    if (!ZoneHasEmptyMarkings(lot->GetZoneType()) && mpLotManager)
        mpLotManager->DeleteLot(lot);
}

void cVQMLotDeveloper::RemoveLotProps(cIVQMLot* lot)
{
    if (mpPropManager)
        mpPropManager->RemoveLotProps(lot);
    cIKZPropertyHolder* properties = lot->AsPropertyHolder();
    if (properties && properties->GetProperty(kLotZotCode))
        cKZPropertyHelp::SetPropertyValue(properties, kLotZotCode, uint32(0));
}

// Only the nodes that join the lot to its networks go; the streets that
// cross its cells stay.
void cVQMLotDeveloper::RemoveNetworkConnectionNodes(cIVQMLot* lot)
{
    if (!mpOccupantManager)
        return;
    int min[2] = {};
    int max[2] = {};
    LotCellCorners(lot, min, max);
    ilist<cIVQMOccupant*> nodes;
    if (!mpOccupantManager->GetOccupantsByStandardCityCells(nodes, min, max, kOccupantTypeNetwork,
                                                            kAllDemolishedOccupants))
        return;
    ilist<cIVQMOccupant*> others;
    for (auto it = nodes.begin(); it != nodes.end();)
    {
        if (IsConnectionNode(*it))
            ++it;
        else
        {
            others.push_back(*it);
            it = nodes.erase(it);
        }
    }
    if (cIVQMNetworkManager* networks = WL::NetworkManager(); networks)
        networks->DestroyNetworkOccupants(nodes);
    mpOccupantManager->ReleaseOccupantList(nodes);
    mpOccupantManager->ReleaseOccupantList(others);
}

// A building the occupant manager will not let go ends the loop, which
// would otherwise find it again and again.
void cVQMLotDeveloper::ClearLotBuildings(cIVQMLot* lot, cIVQMLot::HabitationState state,
                                         bool removeFoundations, uint32 flags)
{
    cIVQMBuildingOccupant* building = GetFirstBuilding(lot);
    lot->SetState(state, 0, cIVQMLot::kUnknownCause);
    while (building && mpOccupantManager)
    {
        const cJXAutoRefCount<cIVQMOccupant> occupant(building->AsOccupant());
        if (mpPropManager)
            mpPropManager->RemoveBuildingProps(occupant);
        if (removeFoundations)
            RemoveBuildingFoundation(occupant);
        if (!mpOccupantManager->RemoveOccupant(occupant, true, flags))
            break;
        building = GetFirstBuilding(lot);
    }
    RemoveBuildingZotProp(lot);
}

// Props stay: a destroyed lot's rubble is cleared by the demolition that
// follows.
void cVQMLotDeveloper::ClearLot(cIVQMLot* lot)
{
    cVQMLotRetainingWallOccupant::AddRetainingWallOccupant(lot, false);
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    RemoveLotFoundation(x, z);
    UpdateSurroundingLotFoundations(lot);
    cVQMLotRetainingWallOccupant::UpdateSurroundingRetainingWalls(lot);
    lot->SetVerticesAreLocked(false);
    lot->SetState(cIVQMLot::kEmpty, 0, cIVQMLot::kUnknownCause);
    lot->SetBuildingType(0);
    lot->SetLotConfiguration(nullptr);
    SetEmptyLotBaseTexture(lot);
}
