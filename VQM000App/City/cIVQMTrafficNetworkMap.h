#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMLib/Utility/VQMRect.h"

#include <unordered_map>
#include <vector>

class cIVQMNetworkOccupant;
class cIVQMOccupant;
class cIVQMPropOccupant;
class cVQMTrafficAutomaton;
struct cQ3DVector3;

// The city's traffic network map: for every cell the usable network pieces
// on it, with what the traffic automata keep and find there. Cells are (x,
// z); edges 0 to 3 face -x, -z, +x, +z; path types and keys are those of the
// path sets. Pieces handed out carry no added reference unless said.
class cIVQMTrafficNetworkMap : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA0F81B9;

    using TileInfo = tVQMTrafficTileInfo;
    using LaneTickEntry = VQMTrafficNetworkMapTypes::LaneTickEntry;
    using FrequencyEntry = VQMTrafficNetworkMapTypes::FrequencyEntry;
    using IntersectionInfo = VQMTrafficNetworkMapTypes::IntersectionInfo;
    using IntersectionArray = VQMTrafficNetworkMapTypes::IntersectionArray;
    using TrainJunctionArray = VQMTrafficNetworkMapTypes::TrainJunctionArray;
    using IntersectionMap = std::unordered_map<cIVQMNetworkOccupant*, IntersectionArray>;
    using PieceList = std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Re-times every intersection after the light times changed.
    virtual bool HandleTuningParametersChanged() = 0;
    // Orders the four edges by a weighted draw; the number of edges ordered.
    virtual int ChooseWeightedEdge(const float weights[4], uint8 edges[4]) = 0;

    // The piece of the cell's first tile, or null.
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z) = 0;
    // The piece of the cell's first tile standing between the heights.
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, float lowY, float highY) = 0;
    // The piece of the first tile of the cell under the point; null for null.
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(const float* position) = 0;
    // The first network piece on cell (x, z) carrying a network of the mask
    // (bit n for network type n), or null; no reference added. With
    // searchAll the pieces kept apart from the cell records count too.
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 networkMask, bool searchAll) = 0;
    virtual cIVQMNetworkOccupant* FindNetworkOccupant(const float* position, uint32 networkMask,
                                                      bool searchAll) = 0;
    // The cell's first tile whose piece stands between the heights, metres.
    virtual tVQMTrafficTileInfo* FindNetworkTile(int x, int z, float lowY, float highY) = 0;
    // The cell's first tile; null outside the city.
    virtual tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) = 0;
    // The cell's tile, or null outside the map or where no network lies.
    virtual tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) = 0;
    // The tile an automaton leaving the piece at the edge continues on: any
    // of the neighbour's, or with checkConnection one whose paths of the
    // type join the piece's at that edge. Tunnel portals reach across to
    // their other end.
    virtual tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge,
                                                           bool checkConnection, uint32 pathType) = 0;
    // The piece's tile in its occupied cell, or null.
    virtual tVQMTrafficTileInfo* GetTileInfoByNetwork(cIVQMNetworkOccupant* piece) = 0;
    // The cells in and around the view, both corners inclusive.
    virtual const VQMRect<int>& GetVisibleCellRect() = 0;
    // The height of the road surface at the point, metres.
    virtual float GetRoadAltitude(float x, float z) = 0;

    // Lane statistics of the piece's tile for one path, kept per populate
    // layer. The references stay valid until the next path is added to the
    // same layer; a piece without a tile answers a shared scratch value.
    virtual float& GetLaneTick(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType, uint8 entryEdge,
                               uint8 exitEdge) = 0;
    virtual float& GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType,
                                     uint8 entryEdge, uint8 exitEdge) = 0;
    // Over every path of the type.
    virtual float& GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 pathType) = 0;
    virtual uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType,
                                     uint8 entryEdge, uint8 exitEdge) = 0;
    // The lane of the key does not count.
    virtual uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathKey) = 0;
    virtual uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 pathType) = 0;

    // Usable pieces of the mask within margin cells of the occupant's lot (or
    // its cells), leaving out those within exclusion - 1 cells of it when
    // exclusion is positive. False when none, or when the occupants could not
    // be asked (the list is then untouched).
    virtual bool GetSurroundingRoads(PieceList& pieces, cIVQMOccupant* occupant, int margin, int exclusion,
                                     uint32 networkMask) = 0;
    virtual bool GetSurroundingRoads(PieceList& pieces, const VQMRect<int>& cells, int margin, int exclusion,
                                     uint32 networkMask) = 0;
    // The automata on the piece following exactly that path.
    virtual uint32 GetAutomataCountForLane(cIVQMNetworkOccupant* piece, uint32 pathKey) = 0;
    virtual bool ConnectionExists(int x, int z, uint8 entryEdge, uint8 exitEdge, uint32 pathType) = 0;
    virtual bool ConnectionExists(cIVQMNetworkOccupant* piece, uint8 entryEdge, uint8 exitEdge,
                                  uint32 pathType) = 0;
    // An automaton starts on the piece, and leaves it from the given path;
    // false when it was already there, or not there.
    virtual bool EnterNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece) = 0;
    virtual bool ExitNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece,
                             uint32 pathKey) = 0;

    // Stop lights, stop signs, rail crossings and train junctions.
    virtual void TickIntersections(uint32 elapsedMs) = 0;
    // Whether the automaton may leave the piece at the key's exit edge: 0
    // go, 1 stop sign, 2 red light, 3 crossing held by a train; seconds is
    // the time the light has shown its colour.
    virtual uint32 CheckIntersection(cIVQMNetworkOccupant* piece, cVQMTrafficAutomaton* automaton,
                                     uint32 pathKey, float& seconds) = 0;
    // The piece's path set has a stop point.
    virtual bool IsIntersection(cIVQMNetworkOccupant* piece) = 0;
    virtual IntersectionMap& GetIntersectionMap() = 0;
    // Brings the map's record of the piece's intersection up to date after
    // the props on its cell changed.
    virtual void UpdateIntersection(cIVQMNetworkOccupant* piece) = 0;
    virtual void SwitchStoplightStates(cIVQMPropOccupant* prop) = 0;
    virtual void MarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z) = 0;
    virtual void UnmarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z) = 0;
    // The junction path set for trains entering at the edge, or 0.
    virtual uint32 GetTrainJunctionPath(cIVQMNetworkOccupant* piece, int edge) = 0;
    virtual uint32 GetTrainJunctionKeys(cIVQMNetworkOccupant* piece, int edge, std::vector<uint32>& keys,
                                        uint16& index) = 0;
    virtual bool ToggleTrainJunction(cIVQMNetworkOccupant* piece) = 0;

    // Moves the point onto the nearest cell around it with a network of the
    // mask; false when none lies within two cells.
    virtual bool ConstrainPointToNetworkTile(cQ3DVector3& point, uint32 networkMask) = 0;
    // Pulls the end of a move from `from` back onto the tiles of the
    // networks in the mask; false when none was reached and the end was
    // held inside the cell of `from`.
    virtual bool ConstrainVectorToNetworkTile(const cQ3DVector3& from, cQ3DVector3& to,
                                              uint32 networkMask) = 0;
};
