#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMSim/Traffic/TripExpansions.h"
#include "VQMSim/Traffic/TripNodePriorityQueue.h"
#include "VQMSim/Traffic/TripNodeStore.h"
#include "VQMSim/Traffic/TripParkedNodes.h"
#include "VQMSim/Traffic/TripStepCosts.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <array>
#include <climits>
#include <utility>
#include <vector>

class cIKZPropertyHolder;
class cIVQMOccupantFilter;
class cVQMTrafficSimulator;

// A best-first search over (cell, travel type, entry edge, previous entry
// edge) states of the traffic simulator's routing graph, from a start
// rectangle to a destination chosen by one of four rules, under a cost
// limit per travel type and an optional time limit per call. A companion of
// the simulator that made it: it reads the simulator's cell records and
// tuning directly and, when told, adds the found trip's traffic to them.
// States that differ only in the previous entry edge stay apart even where
// the way on from them is the same: the open list's order among equal
// scores, the refusals counted against the cost limit and the closest node
// of a failed search all count them, and with them the route and length a
// weighted or failed search ends with. Where the way on is the same, such a
// state offers its steps only when they could improve on what a cheaper one
// of them offered before, and one reached after that cheaper one was
// expanded stays out of the open list for the call.
class cVQMPathFinder
    : public cJXCountedObject<cVQMPathFinder, eJXLastRelease::kShutdownThenDelete, cIVQMPathFinder>
{
public:
    static constexpr size_t kTravelTypes = cIVQMTrafficSimulator::kTravelTypeCount;
    // A travel type whose steps overran the cost limit this often is no
    // longer expanded in that search.
    static constexpr uint32 kRefusalsBeforeStop = 65;
    static constexpr int16 kNoCarReturnCell = -2;
    // The expansions of a call before the first is recorded: a short
    // search would pay more for its record than it saves.
    static constexpr uint32 kUnrecordedExpansions = 2048;

    explicit cVQMPathFinder(cVQMTrafficSimulator* simulator);

    bool Init() override;
    bool Shutdown() override;
    void SetFlag(TripSettings setting) override { mTripSettings |= setting; }
    void ClearFlag(TripSettings setting) override { mTripSettings &= ~uint32(setting); }
    void ClearAllFlags() override { mTripSettings = 0; }
    void SetRouteInfo(std::deque<RouteData>* route) override { mpRouteInfo = route; }
    void SetTripDestinationFilter(TripDestinationFilter filter) override { mDestinationFilter = filter; }
    void SetDestinationFlag(DestinationFlag flag) override { mDestinationFlags |= flag; }
    void ClearDestinationFlag(DestinationFlag flag) override { mDestinationFlags &= uint8(~flag); }
    void ClearAllDestinationFlags() override { mDestinationFlags = 0; }
    void SetTravelTypeFlag(TravelTypeFlag flag, bool alsoStart) override;
    void ClearTravelTypeFlag(TravelTypeFlag flag) override;
    void ClearAllTravelTypeFlags() override;
    void SetStartingCostArray(float* costs) override { mpStartingCosts = costs; }
    void SetMaxTripLength(float length) override { mTripLength = length; }
    void SetTrafficDensity(uint32 trips) override { mTrafficDensity = trips; }
    void SetStartRect(VQMRect<int> rect) override { mStartRect = rect; }
    void SetEndRect(VQMRect<int> rect) override { mEndRect = rect; }
    void SetMaxWorkTime(uint32 milliseconds) override { mMaxWorkTime = milliseconds; }
    void Reset() override { mbUnfinished = false; }
    int FindPath() override;
    uint32 GetTrafficArrived() override { return mTrafficArrived; }
    float GetTripLength() override { return mTripLength; }
    float GetTripLengthScaledForDisplay() override;
    void GetEndCell(int& x, int& z) override;
    uint8 GetLastTravelType() override { return mpResultNode ? mpResultNode->travelType : 0; }
    void ApplyTraffic(TrafficApplicationStyle style) override;
    bool WasTripReversible() override;
    void ReleasePathNodes() override;
    void GetCompressedRoute(std::vector<uint8>& route, uint32& travelTypesUsed) override;

    // The goal test of filter 2; not owned. Without one, filter 2 meets no
    // goal.
    void SetOccupantFilter(cIVQMOccupantFilter* filter) { mpOccupantFilter = filter; }
    // How many expansions of a call go unrecorded; the same results and
    // trip lengths whatever the number, though a state kept out of the open
    // list earlier may change the order of equal scores and with it the
    // route among equal-cost ones.
    void SetUnrecordedExpansions(uint32 count) { mUnrecordedExpansions = count; }
    // The destination kind that took the trip (filter 0).
    uint8 GetDestinationKind() const { return mDestinationKind; }
    size_t GetNodeCount() const { return mNodes.GetNodeCount(); }
    uint16 GetRefusedTravelTypes() const { return mRefusedTravelTypes; }
    uint32 GetRefusalCount(uint32 travelType) const { return mRefusalCounters[travelType]; }
    void GetCarReturnCell(int16& x, int16& z, uint8& edge) const;
    // Keeps the car return cell of an earlier search for trip setting 8.
    void SetCarReturnCell(int16 x, int16 z, uint8 edge);
    // The way back of a trip searched by the outbound finder: its travel
    // types and starting costs, and the car it left, to be picked up again.
    void TakeReturnSettings(const cVQMPathFinder& outbound);

    // The edge of cell 1 facing cell 2.
    static uint8 EdgeTo(int x1, int z1, int x2, int z2);
    // 0 inside; the axis distance beside the rectangle; else the straight
    // distance to the nearest corner.
    static float DistanceToRectangle(int x, int z, const VQMRect<int>& rect);

    // The check-step family of the searches' time slices.
    static cVQMDynamicLimitTimer::History sTimerHistory;

protected:
    ~cVQMPathFinder() override;

private:
    // Setting up (cVQMPathFinderStart.cpp).
    void ComputeCostLimits();
    float StartingCost(uint32 travelType) const;
    // False when the search cannot begin.
    bool PrepareNewSearch();
    bool FindNearestStandardDest();
    // The nearest destination cells (to the start) met so far in one ring,
    // the first of equals in scanning order; in the city and beyond it.
    struct NearestDestination
    {
        int inCityDistance = INT_MAX;
        std::pair<int, int> inCity;
        int offMapDistance = INT_MAX;
        std::pair<int, int> offMap;
        bool Found() const { return inCityDistance != INT_MAX || offMapDistance != INT_MAX; }
    };
    // The cells of the ring that are not in the inner rectangle, column by
    // column.
    void ScanDestinationRing(const VQMRect<int>& ring, const VQMRect<int>& inner,
                             NearestDestination& nearest);
    void ConsiderDestinationCells(int x, int z1, int z2, NearestDestination& nearest);
    void ExcludeDestinationsBeyondStart();
    void SetupDistanceTables();
    void RecalculateNodeScores();
    bool CreateStartNodes();
    void CreateStartNodesInRing(int ring, uint8 validEdges, bool lotStart);
    void CreateStartNodesAtCell(int x, int z, uint8 validEdges, bool lotStart);
    void CreateFerryStartNodes();
    void PushStartNode(int x, int z, uint8 travelType, uint8 edge, float cost);

    // A grid of the simulator read straight from its rows during one call
    // of FindPath, so that a step reads a cell without a virtual call; a
    // grid that does not cover the city reads as zero.
    template <class T> struct GridView
    {
        const T* const* rows = nullptr;
        const cIVQMSimGrid<T>* grid = nullptr;
        T At(int x, int z) const { return rows ? rows[x][z] : (grid ? grid->GetCellValue(x, z) : T()); }
    };
    template <class T> GridView<T> ViewOf(const cIVQMSimGrid<T>* grid) const;
    void TakeGridViews();

    // The search (cVQMPathFinderSearch.cpp).
    int Search(cVQMDynamicLimitTimer* deadline);
    bool IsInCity(int x, int z) const
    {
        return uint32(x) < uint32(mCellCountX) && uint32(z) < uint32(mCellCountZ);
    }
    bool ForbidsLotEnd(const TripNode& node) const;
    void Expand(TripNode& node);
    // Whether the steps out of a node depend on the edge its parent was
    // entered through: the rails' rule against reversing, and the turns of
    // a turning travel type unless each exit's turn bits agree for every
    // such edge.
    static bool PriorEdgeMatters(uint8 travelType, uint16 turnMask);
    // The steps out of the node's cell: along its network, through its
    // transfers and by the cell's flags.
    void OfferSteps(TripNode& node, uint8 exits, uint16 transfers, uint16 turnMask, uint8 cellFlags);
    // The cell's transfers and its turn mask for the node's entry edge.
    void ExpandStep(TripNode& node, uint16 transfers, uint16 turnMask, uint8 edge, uint8 exits);
    // The cost of entering a city cell over its network in a travel type;
    // false where there is none. Worked out once a call of FindPath.
    bool StepCost(int x, int z, uint8 travelType, float& cost)
    {
        return mStepCosts.Get(TripNode::MakeTripLocation(x, z, travelType, 0, 0, false), cost,
                              [&](float& worked) { return WorkOutStepCost(x, z, travelType, worked); });
    }
    bool WorkOutStepCost(int x, int z, uint8 travelType, float& cost) const;
    // The cost of entering a city cell's transit switch; false where there
    // is none.
    bool SwitchEntryCost(int x, int z, float& cost) const;
    bool TurnAllowed(const TripNode& node, uint16 turnMask, uint8 exitEdge) const;
    // The transit switch of a cell during a call of FindPath.
    uint32 SwitchInView(int x, int z) const { return IsInCity(x, z) ? mSwitchView.At(x, z) : 0; }
    void ExpandTunnel(TripNode& node);
    void ExpandFerry(TripNode& node);
    void ExpandCarReturn(TripNode& node);
    void AddTripNode(int x, int z, uint8 edge, uint8 travelType, float edgeCost, TripNode* parent,
                     float limit, bool offMap);
    float Estimate(int x, int z) const;
    bool FinishAtClosestNode();
    uint32 TransitSwitchAt(int x, int z) const;

    // The goal tests (cVQMPathFinderGoal.cpp).
    // Whether the node's trip may end at a lot is asked only where a goal is
    // within reach.
    bool AtGoal(const TripNode& node);
    bool AtRectGoal(const TripNode& node);
    bool AtOccupantGoal(int x, int z);
    bool AtNeighborGoal(int x, int z, uint8 travelType);
    bool AtLotGoal(int x, int z);
    bool AtLotGoalCell(int x, int z);
    bool CheckDestinationCapacity(cIKZPropertyHolder* holder, uint8 kind);
    void LoseDestinationKindAtLot(int x, int z, uint8 kind);
    bool InRect(int x, int z, const VQMRect<int>& rect) const;
    void SetEndCell(int x, int z);
    uint8& DestinationFlagsAt(int x, int z) const;

    // After a success (cVQMPathFinderResult.cpp).
    void DoSuccessfulTrip();
    // The nodes from the start to the result.
    std::vector<const TripNode*> CollectRoute() const;
    void ApplyTrafficAtNode(const TripNode& node, const TripNode* previous, const TripNode* next,
                            TrafficApplicationStyle style, uint32 volume);
    void AddEdgeDensity(int x, int z, uint8 travelType, bool plane, uint8 from, uint8 to, uint32 volume);
    uint8 EdgeTowardsStart(const TripNode& node) const;
    bool IsPairReversible(const TripNode& later, const TripNode& earlier, const TripNode* after) const;
    void WrittenCell(int x, int z, uint8& writtenX, uint8& writtenZ) const;

    bool mbInitialized = false;
    cVQMTrafficSimulator* mpSimulator = nullptr;
    TripNode* mpResultNode = nullptr;
    float mHeuristicWeight = 1.0f;
    VQMRect<int> mStartRect;
    VQMRect<int> mEndRect;
    VQMRect<int> mEstimateFreeRect;
    VQMRect<int> mExcludedDestRect{-2, -2, -2, -2};
    int mEndX = 0;
    int mEndZ = 0;
    float mTripLength = 0.0f;
    uint16 mTravelTypes = 2;
    uint16 mStartTravelTypes = 2;
    uint16 mExpandedTravelTypes = 2;
    uint32 mTrafficDensity = 0;
    uint32 mTrafficArrived = 0;
    uint32 mTripSettings = 0;
    std::deque<RouteData>* mpRouteInfo = nullptr;
    TripDestinationFilter mDestinationFilter = kDestinationRect;
    uint8 mDestinationFlags = 0;
    cIVQMOccupantFilter* mpOccupantFilter = nullptr;
    uint8 mDestinationKind = 0;
    const float* mpStartingCosts = nullptr;
    std::array<float, kTravelTypes> mCostLimits{};
    int mCellCountX = 0;
    int mCellCountZ = 0;
    uint32 mMaxWorkTime = 0;
    bool mbUnfinished = false;
    std::array<uint32, kTravelTypes> mRefusalCounters{};
    uint16 mRefusedTravelTypes = 0;
    int16 mCarReturnX = kNoCarReturnCell;
    int16 mCarReturnZ = kNoCarReturnCell;
    uint8 mCarReturnEdge = 0;
    // Indexed from -1: entry i + 1 is column or row i.
    std::vector<int> mDistX;
    std::vector<int> mDistZ;
    GridView<uint32> mSwitchView;
    std::array<GridView<float>, cIVQMTrafficSimulator::kTransitNetworkCount> mTrafficViews{};
    TripNodePriorityQueue mOpenList;
    TripNodeStore mNodes;
    TripParkedNodes mParkedNodes;
    TripStepCosts mStepCosts;
    TripExpansions mExpansions;
    uint32 mCallExpansions = 0;
    uint32 mUnrecordedExpansions = kUnrecordedExpansions;
    // The steps the node being expanded offered, and whether each of them
    // was weighed against its node: none turned back, refused, off the map
    // or of a cost that compares with nothing.
    TripExpansions::Offers mOffers;
    bool mbOffersWeighed = true;
};
