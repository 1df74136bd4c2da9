#include "VQM000App/cVQMModelMaker.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/VQMOccupantModelHelp.h"
#include "VQMLib/cIVQMOccupant.h"
#include "VQMNetworks/cIVQMNetworkOccupant.h"

namespace
{
// A piece hands out no more models than this.
constexpr int kMaxOwnModels = 10;
} // namespace

// Network pieces make their own models. Power poles and pipe and subway
// connections will hand theirs out the same way once their pieces exist;
// until then they have none.
bool cVQMModelMaker::GetOccupantOwnModels(cIVQMOccupant* occupant, uint32 type, int zoom, int rotation,
                                          std::vector<cJXAutoRefCount<cIQ3DModelInstance>>& models)
{
    models.clear();
    if (type != cIVQMOccupant::kTypeNetwork)
        return false;
    auto piece = VQMOccupantModelHelp::As<cIVQMNetworkOccupant>(occupant);
    cIQ3DModelInstance* given[kMaxOwnModels] = {};
    int count = 0;
    if (!piece || !piece->GetModelInstances(zoom, rotation, given, kMaxOwnModels, count))
        return false;
    for (int i = 0; i < count && i < kMaxOwnModels; ++i)
    {
        models.emplace_back(given[i]);
        // The piece handed each one out with a reference of its own.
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
