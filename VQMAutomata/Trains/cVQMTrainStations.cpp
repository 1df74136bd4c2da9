/*
 * Makes a train stop at stations: when it leaves the network onto a lot whose building is in a
 * station group, it takes a random path of the piece and enters a timed stop state; otherwise the
 * inherited car's handling runs.
 */
#include "VQMAutomata/Trains/cVQMTrain.h"

bool cVQMTrain::HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                                  const VQMRect<int>& cells)
{
    return StopAtStation(piece, key, lot, kStationGroups, 0) ||
           cVQMTrainCar::HandleExitNetwork(piece, key, lot, cells);
}

bool cVQMTrain::IsStation(cIVQMLot* lot)
{
    return LotBuildingInGroups(lot, kStationGroups);
}

bool cVQMTrain::StopAtStation(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                              std::span<const uint32> groups, uint32 sound)
{
    // The groups are tested first, so a path is drawn only for a lot where the train may stop.
    if (!LotBuildingInGroups(lot, groups) || !ChooseRandomPath(piece, key))
        return false;
    return PushState(kStateStationStop, nullptr, kStationStopMs, false, 0, sound, nullptr);
}
