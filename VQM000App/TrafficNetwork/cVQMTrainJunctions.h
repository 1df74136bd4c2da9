#pragma once
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"

#include <unordered_map>
#include <vector>

// The junction paths of the network pieces where trains choose their way:
// for each entry edge the keys of the junction paths entering there and the
// one set, which the player or a train switches.
class cVQMTrainJunctions
{
public:
    using TrainJunctionArray = cIVQMTrafficNetworkMap::TrainJunctionArray;
    // Rail trains' junctions first; pieces without them offer those of the
    // further train kind.
    static constexpr uint32 kRailTrainPaths = 3;
    static constexpr uint32 kOtherTrainPaths = 7;

    cVQMTrainJunctions() = default;
    cVQMTrainJunctions(const cVQMTrainJunctions&) = delete;
    cVQMTrainJunctions& operator=(const cVQMTrainJunctions&) = delete;
    ~cVQMTrainJunctions() { ClearTrainJunctionMap(); }

    void AddTrainJunction(cIVQMNetworkOccupant* piece);
    void RemoveTrainJunction(cIVQMNetworkOccupant* piece);
    void ClearTrainJunctionMap();
    // A saved junction, with the piece's reference it comes with; one
    // already known is released instead.
    void AdoptTrainJunction(cIVQMNetworkOccupant* piece, TrainJunctionArray&& junction);
    const std::unordered_map<cIVQMNetworkOccupant*, TrainJunctionArray>& GetJunctions() const
    {
        return mJunctions;
    }

    // The key set at the edge, or 0.
    uint32 GetTrainJunctionPath(cIVQMNetworkOccupant* piece, int edge) const;
    uint32 GetTrainJunctionKeys(cIVQMNetworkOccupant* piece, int edge, std::vector<uint32>& keys,
                                uint16& index) const;
    // Every edge with keys moves on to its next; false for a piece without
    // junctions.
    bool ToggleTrainJunction(cIVQMNetworkOccupant* piece);

private:
    const TrainJunctionArray* Find(cIVQMNetworkOccupant* piece, int edge) const;

    // Each piece held with one reference.
    std::unordered_map<cIVQMNetworkOccupant*, TrainJunctionArray> mJunctions;
};
