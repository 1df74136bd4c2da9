#pragma once
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class cIVQMOccupantFilter;
class cIVQMOccupantManager;
class cIVQMPropOccupant;

// The traffic network map's intersections: for every piece where automata
// wait, whether traffic entering at each edge meets no control, a stop
// sign, a stop light or a rail crossing, and whether it may go now. Stop
// lights follow a road clock and an avenue clock shared by the city;
// clusters of adjacent stop lights are re-timed a few cells a tick so that
// they switch together and split the green time by the traffic of each
// axis. Props on the piece's cell show the states; trains registered in a
// crossing's cell close it. Tiles and neighbours come from the map. Main
// thread only.
class cVQMTrafficIntersections
{
public:
    using IntersectionMap = cIVQMTrafficNetworkMap::IntersectionMap;
    using IntersectionArray = cIVQMTrafficNetworkMap::IntersectionArray;
    using IntersectionInfo = cIVQMTrafficNetworkMap::IntersectionInfo;

    // Edge controls.
    static constexpr uint32 kControlNone = 0;
    static constexpr uint32 kControlStopSign = 1;
    static constexpr uint32 kControlStopLight = 2;
    static constexpr uint32 kControlCrossing = 3;
    // What CheckIntersection answers.
    static constexpr uint32 kProceed = 0;
    static constexpr uint32 kStopSign = 1;
    static constexpr uint32 kRedLight = 2;
    static constexpr uint32 kCrossingHeld = 3;
    // Prop states.
    static constexpr uint32 kPropGreen = 0;
    static constexpr uint32 kPropAmber = 1;
    static constexpr uint32 kPropRed = 2;
    static constexpr uint32 kCrossingClosed = 0;
    static constexpr uint32 kCrossingOpening = 1;
    static constexpr uint32 kCrossingOpen = 2;
    static constexpr uint32 kCrossingClosing = 3;

    // A green light turns amber with this many seconds left.
    static constexpr float kAmberSeconds = 0.75f;
    // A crossing closed by hand reports this timer; crossings do not count
    // down.
    static constexpr float kSwitchedCrossingSeconds = 5.0f;
    // The timing pass visits at most this many cells a tick, and stops once
    // it has seen this many cells with pieces.
    static constexpr int kTimingCellsPerTick = 64;
    static constexpr int kTimingFilledCellsPerTick = 4;
    static constexpr uint32 kStoplightProperty = 0x4A70D491;
    // A stop-light prop so flagged faces the edge it serves, others the
    // opposite one.
    static constexpr uint32 kFlagFacesItsEdge = 0x80;
    static constexpr uint32 kTrainGroup = 0x4005;
    // The behaviour of a train the player drives: it takes the crossing.
    static constexpr uint32 kPlayerDriveBehavior = 16;
    // Path types that make a piece an intersection: road vehicles, trains.
    static constexpr uint32 kRoadVehiclePaths = 1;
    static constexpr uint32 kTrainPaths = 3;

    explicit cVQMTrafficIntersections(cIVQMTrafficNetworkMap& map) : mMap(map) {}
    cVQMTrafficIntersections(const cVQMTrafficIntersections&) = delete;
    cVQMTrafficIntersections& operator=(const cVQMTrafficIntersections&) = delete;
    ~cVQMTrafficIntersections() { ClearIntersectionMap(); }

    // Where the props of an intersection's cell are found; the filter picks
    // stop-light and rail-crossing props. Neither is held.
    void SetPropSource(cIVQMOccupantManager* occupants, cIVQMOccupantFilter* filter);

    IntersectionMap& GetIntersectionMap() { return mIntersections; }
    IntersectionArray* Find(cIVQMNetworkOccupant* piece);

    // A piece became usable: it becomes an intersection when its paths stop
    // road vehicles or trains, and the intersections around it, whose edges
    // depend on their neighbours, start again.
    void AddIntersection(cIVQMNetworkOccupant* piece);
    void RemoveIntersection(cIVQMNetworkOccupant* piece);
    // A saved intersection: the record keeps the piece's and the trains'
    // references it comes with. One already known is released instead.
    void AdoptIntersection(cIVQMNetworkOccupant* piece, IntersectionArray&& record);
    void ClearIntersectionMap();
    void InitializeIntersection(cIVQMNetworkOccupant* piece, IntersectionArray& record);
    void InitializeIntersectionEdge(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* neighbor,
                                    IntersectionArray& record, IntersectionInfo& edge, int edgeIndex);
    // Every intersection again, as after a change of the light times.
    void InitializeAll();

    // Gathers the props standing on the piece's cell.
    void InitIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record);
    void UpdateIntersectionMap();
    // Brings the props up to the edges; reset moves crossing gates straight
    // to their end states.
    void UpdateIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record, bool reset);
    void UpdateIntersection(cIVQMNetworkOccupant* piece);
    // Some change needs every intersection's props gathered at the next tick.
    void MarkChanged() { mbChanged = true; }

    void TickIntersections(uint32 elapsedMs);
    void TickSingleIntersection(cIVQMNetworkOccupant* piece, IntersectionArray& record, float seconds);
    void UpdateIntersectionTiming(cIVQMNetworkOccupant* start, IntersectionArray& record);

    uint32 CheckIntersection(cIVQMNetworkOccupant* piece, cVQMTrafficAutomaton* automaton, uint32 pathKey,
                             float& seconds);
    void SwitchStoplightStates(cIVQMPropOccupant* prop);
    void MarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z);
    void UnmarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z);
    // A train left the city: every crossing lets it go.
    void RemoveTrain(cVQMTrafficAutomaton* train);

    // The city-wide clocks, seconds into the current phase.
    float GetRoadClock() const { return mRoadClock; }
    uint8 GetRoadPhase() const { return mRoadPhase; }
    float GetAvenueClock() const { return mAvenueClock; }
    uint8 GetAvenuePhase() const { return mAvenuePhase; }
    void SetClocks(float roadClock, uint8 roadPhase, float avenueClock, uint8 avenuePhase);
    void GetTimingCursor(int& x, int& z) const;
    void SetTimingCursor(int x, int z);

private:
    // Every intersection among the cell's tiles; the files of the class
    // share it, so it is defined here.
    template <class tVisit> void ForEachIntersectionInCell(int x, int z, tVisit visit)
    {
        for (tVQMTrafficTileInfo* tile = mMap.GetTileInfoAtCell(x, z); tile; tile = tile->next)
            if (IntersectionArray* record = Find(tile->piece))
                visit(tile->piece, *record);
    }
    void ReinitializeAround(cIVQMNetworkOccupant* piece);
    void AdvanceClocks(float seconds);
    void TickVisible(float seconds);
    void RunTimingPass();
    bool AdvanceTimingCursor();
    uint64_t SerialOf(cIVQMNetworkOccupant* piece);
    float TrafficRatio(const std::vector<cIVQMNetworkOccupant*>& cluster) const;
    std::vector<cIVQMNetworkOccupant*> CollectCluster(cIVQMNetworkOccupant* start);
    void SetAllGo(cIVQMNetworkOccupant* piece, IntersectionArray& record, uint8 go);
    static void ReleaseRecord(cIVQMNetworkOccupant* piece, IntersectionArray& record);
    static void ShowStoplight(cIVQMPropOccupant& prop, const IntersectionArray& record);
    static void ShowCrossing(cIVQMPropOccupant& prop, bool closed, bool reset);

    cIVQMTrafficNetworkMap& mMap;
    IntersectionMap mIntersections;
    // Clusters are walked in the order their intersections were made, so
    // that the reference member does not depend on where objects lie.
    std::unordered_map<cIVQMNetworkOccupant*, uint64_t> mSerials;
    uint64_t mNextSerial = 0;
    bool mbChanged = false;
    cIVQMOccupantManager* mpOccupants = nullptr;
    cIVQMOccupantFilter* mpPropFilter = nullptr;
    float mRoadClock = 0.0f;
    uint8 mRoadPhase = 0;
    float mAvenueClock = 0.0f;
    uint8 mAvenuePhase = 0;
    int mTimingX = 0;
    int mTimingZ = 0;
};
