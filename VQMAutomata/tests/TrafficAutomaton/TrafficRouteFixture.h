#pragma once
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMAutomata/tests/Fixtures/TrafficRouteWorld.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

// A city of 8 × 8 cells without a clock: traffic keeps its daytime weight.
class cRouteCity : public cSizedCity
{
public:
    cRouteCity() : cSizedCity(8, 8) {}
    cIVQM24HourClock* Get24HourClock() const override { return nullptr; }
};

// Pieces on an 8 × 8 city whose car paths run across their cells; an
// automaton of a manager with hand-set densities.
class TrafficRouteFixture : public PathSetFixture
{
protected:
    static constexpr uint32 kCarPaths = 1;

    TrafficRouteFixture()
    {
        WL::spTrafficNetworkMap = &mMap;
        cVQMAutomaton::sRandom.Seed(7);
    }

    static uint32 CarKey(uint8 entry, uint8 exit, uint8 lane = 0)
    {
        return PathKey(kCarPaths, lane, entry, exit);
    }

    // A piece on the cell with car paths between the edges; the lane runs a
    // metre further along +z (or +x) per lane, from edge middle to edge
    // middle through the cell's centre.
    cRouteRoadPiece& Road(int x, int z, std::initializer_list<std::pair<uint8, uint8>> edges, uint8 lanes = 1)
    {
        Paths& paths = mPaths.emplace_back(NewSet());
        for (auto [entry, exit] : edges)
            for (uint8 lane = 0; lane < lanes; ++lane)
                Lay(*paths, CarKey(entry, exit, lane),
                    {EdgeMiddle(x, z, entry, lane), CellCentre(x, z, lane), EdgeMiddle(x, z, exit, lane)});
        return Place(x, z, paths);
    }
    cRouteRoadPiece& Place(int x, int z, Paths& paths)
    {
        cRouteRoadPiece& piece = mPieces.emplace_back(x, z, paths);
        mMap.Place(piece);
        return piece;
    }
    static cQ3DVector3 CellCentre(int x, int z, uint8 lane)
    {
        return {float(x) * 16 + 8 + lane, 0, float(z) * 16 + 8 + lane};
    }
    static cQ3DVector3 EdgeMiddle(int x, int z, uint8 edge, uint8 lane)
    {
        cQ3DVector3 point = CellCentre(x, z, lane);
        (edge % 2 == 0 ? point.x : point.z) = float(edge % 2 == 0 ? x : z) * 16 + (edge < 2 ? 0 : 16);
        return point;
    }

    cRouteAutomaton& NewAutomaton() { return *mAutomata.emplace_back(new cRouteAutomaton(&mManager)); }
    static cVQMTrafficAutomaton::tLookaheadNode Node(cIVQMNetworkOccupant& piece, uint32 key)
    {
        return {cJXAutoRefCount<cIVQMNetworkOccupant>(&piece), key, false};
    }

    cAutomatonWorld mWorld;
    cRouteCity mCity;
    cRouteNetworkMap mMap;
    cRouteAutomataManager mManager;
    std::deque<Paths> mPaths;
    std::deque<cRouteRoadPiece> mPieces;
    std::vector<cJXAutoRefCount<cRouteAutomaton>> mAutomata;
};
