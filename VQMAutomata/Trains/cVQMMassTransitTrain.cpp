/*
 * Adds station halts to the ordinary train: one where its path leaves a lot, and one at the
 * stations of its own line. Both overrides lean on cVQMTrain for everything else, and the saved
 * record is the train's behind a version of its own.
 */
#include "VQMAutomata/Trains/cVQMMassTransitTrain.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
// The cell across the exit edge: 0 west, 1 north, 2 east, 3 south; any
// other edge stays on the cell.
void StepAcrossEdge(uint8 edge, int& x, int& z)
{
    switch (edge)
    {
    case 0:
        --x;
        break;
    case 1:
        --z;
        break;
    case 2:
        ++x;
        break;
    case 3:
        ++z;
        break;
    default:
        break;
    }
}
} // namespace

cVQMMassTransitTrain::cVQMMassTransitTrain(cVQMTrafficAutomataManager* manager,
                                           const cHBPersistResourceKey& modelKey)
    : cVQMTrain(manager, modelKey)
{
}

bool cVQMMassTransitTrain::ChooseNewDestination()
{
    // The base class chooses first, so the state, flags and path tested below are the ones it
    // leaves behind. A halt does not change the returned result.
    const bool chosen = cVQMTrain::ChooseNewDestination();
    const tAutomataState* top = GetState();
    const bool driven = top && top->type == kStatePlayerDrive;
    if (!driven && !CheckAutomataFlag(kFlagMarkedForRemove) && AtLotEdge())
        PushState(kStateStationStop, nullptr, kStationStopMs, false, 0, kStationStopSound, nullptr);
    return chosen;
}

bool cVQMMassTransitTrain::HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                                             const VQMRect<int>& cells)
{
    // The train's own exit handling runs only when no station of this line took the stop.
    return StopAtStation(piece, key, lot, kMassTransitStationGroups, kStationStopSound) ||
           cVQMTrain::HandleExitNetwork(piece, key, lot, cells);
}

bool cVQMMassTransitTrain::AtLotEdge() const
{
    cIVQMLotManager* lots = WL::spLotManager;
    const cIVQMCity* city = WL::spCity;
    if (!lots || !city)
        return false;
    int x = 0;
    int z = 0;
    city->PositionToCell(mPathPosition.x, mPathPosition.z, x, z);
    if (!lots->GetLot(x, z, false))
        return false;
    // On cell (10, 7) with exit edge 2 the second lookup is at (11, 7), and the train halts if
    // that cell has no lot. An edge outside 0 to 3 looks up the same cell again, which has a lot,
    // so the answer is false.
    StepAcrossEdge(VQMPathKey::Exit(mPathKey), x, z);
    return !lots->GetLot(x, z, false);
}

bool cVQMMassTransitTrain::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kMassTransitRecordVersion);
    return cVQMTrain::Write(stream);
}

bool cVQMMassTransitTrain::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kMassTransitRecordVersion && cVQMTrain::Read(stream);
}
