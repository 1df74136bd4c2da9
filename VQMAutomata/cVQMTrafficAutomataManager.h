#pragma once
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/cVQMAutomataManager.h"

class cIVQMAutomaton;
class cIVQMNetworkOccupant;
class cVQMTrafficAutomaton;

// The manager of the automata that travel the transport network, vehicles
// or pedestrians: it peoples the visible pieces by populate layer and hands
// its automata the path types, densities and leaders they ask for. Only the
// calls the traffic automaton makes are declared so far; the kinds of
// manager supply them.
class cVQMTrafficAutomataManager : public cVQMAutomataManager
{
public:
    // Occupant types of vehicles and pedestrians.
    static constexpr uint32 kVehicleOccupantType = 0xC7CC75F1;
    static constexpr uint32 kPedestrianOccupantType = 0x496E5783;

    // The path type the automaton follows when nothing else chooses one.
    virtual uint32 GetDefaultPathType(cVQMTrafficAutomaton* automaton) const = 0;
    // The automata that followed the removed one look for a leader again.
    virtual void RecalculateLeaders(cVQMTrafficAutomaton* removed) = 0;
    // out[i][j]: the traffic from edge i to edge j of the piece's cell for
    // the layer, scaled by the multiplier.
    virtual void GetEdgeDensity(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 layer,
                                float multiplier, float out[4][4]) = 0;
    // Automata per second of play that one unit of edge density stands for.
    virtual double GetEdgeDensityMultiplier(uint32 layer) = 0;

    // A vehicle or a pedestrian; false for null.
    bool IsTrafficAutomaton(cIVQMAutomaton* automaton) const;
};
