#include "VQM000App/Models/cVQMModelMaker.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"

namespace
{
// A piece hands out no more models than this.
constexpr int kMaxOwnModels = 10;
} // namespace

// Network pieces and power poles make their own models. Pipe and subway
// connections will hand theirs out the same way once their pieces exist;
// until then they have none.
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

// Underground pieces will tell which triangles they hide once they exist.
bool cVQMModelMaker::GetUndergroundHiddenTriangles(cIVQMOccupant*, bool& hideEven, bool& hideOdd)
{
    hideEven = hideOdd = false;
    return false;
}
