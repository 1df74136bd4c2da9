#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

bool cVQMTrain::HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                                  const VQMRect<int>& cells)
{
    return StopAtStation(piece, key, lot, kStationGroups, 0) ||
           cVQMTrainCar::HandleExitNetwork(piece, key, lot, cells);
}

bool cVQMTrain::StopAtStation(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                              std::span<const uint32> groups, uint32 sound)
{
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    const cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    const bool station =
        occupant && std::any_of(groups.begin(), groups.end(),
                                [occupant](uint32 group) { return occupant->IsOccupantGroup(group); });
    if (!station || !ChooseRandomPath(piece, key))
        return false;
    return PushState(kStateStationStop, nullptr, kStationStopMs, false, 0, sound, nullptr);
}
