#include "VQM000App/Models/cVQMModelMaker.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

namespace
{
// A piece hands out no more models than this.
constexpr int kMaxOwnModels = 10;
} // namespace

// Network pieces, power poles and the pipe and subway connections make their
// own models.
bool cVQMModelMaker::GetOccupantOwnModels(cIVQMOccupant* occupant, uint32 type, int zoom, int rotation,
                                          std::vector<cJXAutoRefCount<cIQ3DModelInstance>>& models)
{
    models.clear();
    cIQ3DModelInstance* given[kMaxOwnModels] = {};
    int count = 0;
    bool handed = false;
    if (type == cIVQMOccupant::kTypeNetwork)
    {
        auto piece = VQMOccupantModelHelp::As<cIVQMNetworkOccupant>(occupant);
        handed = piece && piece->GetModelInstances(zoom, rotation, given, kMaxOwnModels, count);
    }
    else if (type == cIVQMOccupant::kTypePowerPole)
    {
        auto pole = VQMOccupantModelHelp::As<cVQMPowerPoleOccupant>(occupant, cVQMPowerPoleOccupant::kCLSID);
        handed = pole && pole->GetModelInstances(zoom, rotation, given, kMaxOwnModels, count);
    }
    else if (type == cIVQMOccupant::kTypePipeToBuildingConnection ||
             type == cIVQMOccupant::kTypeSubwayToStationConnection)
    {
        auto connection = VQMOccupantModelHelp::As<cVQMUndergroundConnectionOccupant>(
            occupant, cVQMUndergroundConnectionOccupant::kCLSID);
        handed = connection && connection->GetModelInstances(zoom, rotation, given, kMaxOwnModels, count);
    }
    if (!handed)
        return false;
    for (int i = 0; i < count && i < kMaxOwnModels; ++i)
    {
        models.emplace_back(given[i]);
        // The occupant handed each one out with a reference of its own.
        if (given[i])
            given[i]->Release();
    }
    return !models.empty();
}

// An underground piece hides the terrain triangles its body lies under.
bool cVQMModelMaker::GetUndergroundHiddenTriangles(cIVQMOccupant* occupant, bool& hideEven, bool& hideOdd)
{
    hideEven = hideOdd = false;
    void* found = nullptr;
    if (!occupant || !occupant->QueryInterface(cIVQMUndergroundOccupant::kIID, &found))
        return false;
    cVQMUndergroundOccupant* piece = cVQMUndergroundOccupant::FromQueried(found);
    bool flipped = false;
    piece->GetHiddenTriangles(flipped, hideEven, hideOdd);
    // The query's reference.
    piece->Release();
    return true;
}
