#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cIVQMPathFollower.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Traffic/cIVQMPathFinder.h"

#include <deque>
#include <span>

class cIVQMTrafficNetworkMap;
class cVQMTrafficAutomataManager;

// The automaton that travels along the paths of network pieces: every road
// vehicle, train and pedestrian. It belongs to a populate layer of its
// manager and follows one path of its piece's path set at a time; the
// pieces ahead wait in the lookahead, and a special route lists the cells
// still to visit. The traffic network map counts it on the piece it is on.
class cVQMTrafficAutomaton : public cVQMAutomaton, public cIVQMPathFollower
{
public:
    static constexpr uint32 kIID = 0x8B99EE7C;
    static constexpr uint32 kDefaultPopulateLayer = 7;
    static constexpr uint32 kNoPathKey = 0xFFFF;
    static constexpr uint16 kTrafficRecordVersion = 2;
    // Edges of a cell: -x, -z, +x, +z; 255 none or any.
    static constexpr uint8 kAnyEdge = 255;

    // State types this class ticks or handles on entry and exit.
    static constexpr uint32 kStateStopSign = 13;
    static constexpr uint32 kStatePlayerDrive = 16;
    static constexpr uint32 kStatePullOver = 21;
    static constexpr uint32 kStateStationStop = 30;

    // Pieces on which player drive may start, and the drive command that
    // starts released there.
    static constexpr uint32 kPlayerDriveStartNetworkFlags = 0x403C1004;
    static constexpr uint32 kHighwayReleasedCommand = 4;
    // Occupant flag a traffic automaton carries from its construction.
    static constexpr uint8 kTrafficOccupantFlag = 0x10;
    // Network flag of tunnel pieces and the interface of the tunnel piece.
    static constexpr uint32 kTunnelNetworkFlag = 0x80000;
    static constexpr uint32 kTunnelPieceIID = 0x8A4BD52B;
    // Networks a straight move is held to: rail for trains, else the roads.
    static constexpr uint32 kRailNetworkMask = 0x2;
    // What the step to the next path point is measured against.
    static constexpr float kSafeDistanceUnlimited = 16.0f;

    // One piece of the way ahead and the path chosen through it.
    struct tLookaheadNode
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        uint32 pathKey = kNoPathKey;
        // The automaton leaves the network when it reaches this piece.
        bool exit = false;
    };
    using LookaheadDeque = std::deque<tLookaheadNode>;
    using RouteDeque = std::deque<cIVQMPathFinder::RouteData>;
    using Points = cIVQMPathInfo::Points;

    cVQMTrafficAutomaton(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Counts by hand: its identity and count build on its base cVQMAutomaton.
    // cIHBUnknown.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMAutomaton::AddRef(); }
    uint32 Release() override { return cVQMAutomaton::Release(); }

    // cVQMAutomaton, answered for cIVQMPathFollower as well.
    cIQ3DModelInstanceAnimated* GetModelInstance() override { return cVQMAutomaton::GetModelInstance(); }

    // cIVQMAutomaton.
    bool Init() override;
    bool Shutdown() override;
    void SetDestination(const float* destination) override;

    // cVQMAutomaton.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    void PrefetchTickFields() const override;
    void PrefetchTickData() const override;
    const cJXString& GetDebugExtraText() const override;
    bool DoStateTick(float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;

    // The traffic automaton's own operations, in slot order.
    virtual bool DoPathTick(float dt);
    virtual bool DoStraightLineTick(float dt);
    virtual bool StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool findNearest);
    void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool keepPosition) override;
    // Advances `from` by the distance along the points from the segment at
    // the index (defaults: the own path and index) into `to`; false when
    // the end was passed, with the distance beyond it in the leftover.
    bool InterpolateAlongPath(float distance, const cQ3DVector3& from, cQ3DVector3& to,
                              int32* index = nullptr, const Points* points = nullptr,
                              float* leftover = nullptr) override;
    virtual bool SnapToPath();
    virtual void HandleNetworkOccupantRemoved();
    uint32 GetPathKey() const { return mPathKey; }
    // No reference added.
    virtual cIVQMNetworkOccupant* GetNetworkOccupant() { return mpNetworkOccupant; }
    virtual float GetPathOffset() { return mfPathOffset; }
    void SetPathOffset(float offset) override { mfPathOffset = offset; }
    // The point that path decisions are made from.
    virtual const cQ3DVector3& GetPathPos() { return mPosition; }
    virtual bool IsTrain() { return false; }
    virtual bool BeginRoute(bool keepCurrentPath);
    virtual const cQ3DVector3& GetDispatchDestination() { return mDestination; }
    virtual RouteDeque& GetRouteInfo() { return mRoute; }
    virtual bool SetRouteInfo(const RouteDeque& route, bool begin, bool keepCurrentPath);
    virtual bool CloseEnoughToDispatchDestination();
    virtual void RemoveSurroundingAutomata(cIVQMNetworkOccupant* piece, int radius);
    virtual cVQMTrafficAutomaton* FindLeader();
    virtual void SetDetectCollisions(bool on);
    virtual bool GetDetectCollisions() { return CheckAutomataFlag(kFlagCollide); }
    virtual float GetSafeDistance();
    virtual bool GetStopPoint(cQ3DVector3& out);
    virtual uint8 GetCellLifespan() { return mCellLifespan; }
    virtual void SetCellLifespan(uint8 lifespan) { mCellLifespan = lifespan; }
    virtual void UpdateOrientation(const cQ3DVector3& target, cQ3DVector3* heading);
    virtual LookaheadDeque& GetLookaheadDeque() { return mLookahead; }
    virtual void OffsetPathPoint(cQ3DVector3& point);
    virtual void RecalculatePathOffset() { mfPathOffset = 0.0f; }
    virtual void SlowDownForStopLight();
    virtual void ReturnToDefaultSpeed();
    virtual void UpdateCollision();
    virtual bool CheckIntersectionDensity();
    virtual bool DoStopSignTick(float dt);
    virtual bool DoStopAtStationTick(float dt);
    virtual bool ChooseNewDestination();
    virtual bool ChooseLookaheadTiles();
    virtual bool ChooseLookaheadTileByDensity(const tLookaheadNode& from, tLookaheadNode& to);
    virtual bool ChooseLookaheadTileByRoute(const tLookaheadNode& from, tLookaheadNode& to);
    virtual bool ChooseBestPath(LookaheadDeque::iterator node, const cQ3DVector3& start, uint32& key,
                                float& cost);
    virtual void ApplyAttractionWeight(cIVQMNetworkOccupant* piece, float weights[4][4]);
    virtual bool GetEdgeFromVector(cIVQMNetworkOccupant* piece, const cQ3DVector3& vector, uint8& edge,
                                   bool checkConnection);
    virtual bool HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                                   const VQMRect<int>& cells);
    virtual bool ChooseRandomPath(cIVQMNetworkOccupant* piece, uint32 edge);
    virtual cVQMTrafficAutomataManager* GetTrafficAutomataManager() = 0;
    virtual uint32 GetDesiredLookaheadCount();
    // Whether this kind halts at the lot's building; only the kinds with
    // stations do.
    virtual bool IsStation(cIVQMLot*) { return false; }

    // Releases every node's piece and empties the lookahead.
    void ClearLookaheadDeque();
    uint32 GetPopulateLayer() const { return mPopulateLayer; }
    // Leaves the network map under the old layer and enters it again under
    // the new one.
    void SetPopulateLayer(uint32 layer);
    cVQMTrafficAutomaton* FindLeaderInTile(cIVQMNetworkOccupant* piece, uint32 key, uint32 maskA,
                                           uint32 maskB);
    uint8 ChooseExitEdge(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint8 entry, uint8 order[4]);
    bool ShouldKeepAlive();
    // No reference added for the caller.
    cIVQMNetworkOccupant* FindBestNeighborConnection();
    // After a load: the piece's path set and the path of the saved key again,
    // where the automaton stands and at the saved point index.
    void ReloadPathData();

protected:
    ~cVQMTrafficAutomaton() override;

    // The saved traffic fields after the base record, before the route.
    template <class tSelf> static auto SavedTrafficFields(tSelf& self);

    // The city's traffic network map and the cell of a point; the cell
    // answers false outside the city.
    static cIVQMTrafficNetworkMap* TrafficNetworkMap();
    static bool CellOfPosition(const cQ3DVector3& position, int& cellX, int& cellZ);
    // A piece counts as a tunnel by its flag and its interface.
    static bool IsTunnel(cIVQMNetworkOccupant* piece);
    // The point's height on the piece unless the path set's heights count.
    void DropOntoPiece(cQ3DVector3& point);
    void FadeForTunnels(cIVQMNetworkOccupant* oldPiece, cIVQMNetworkOccupant* newPiece);
    void MoveBetweenPieces(cIVQMNetworkOccupant* oldPiece, uint32 oldKey, cIVQMNetworkOccupant* newPiece);
    // The exit edge toward the chase or attraction vector, else any.
    uint8 PreferredExitEdge(cIVQMNetworkOccupant* piece);
    void ReachDestination();
    void StartDrivingOnHighway(tAutomataStatePlayerDrive& drive);
    // One straight step, held to the city and, unless roads are ignored,
    // to the network.
    bool MoveStraight(const cQ3DVector3& move);
    // Stands on the first point of the new path, facing the second.
    virtual void PlaceAtPathStart();
    // Along the first segment, else from end to end, else as before.
    cQ3DVector3 SnapHeading(const Points& points) const;
    // Entering a piece on or beside one of its stations, a kind with
    // stations leaves the network there for a station stop, once for each
    // time it comes by that station.
    void StopBesideStation();
    // The first station lot on the piece's cell or across one of its edges.
    cIVQMLot* StationLotBeside(cIVQMNetworkOccupant& piece);
    static bool LotBuildingInGroups(cIVQMLot* lot, std::span<const uint32> groups);

    uint32 mPopulateLayer = kDefaultPopulateLayer;
    uint8 mCellLifespan = 0;
    cJXAutoRefCount<cIVQMNetworkOccupant> mpNetworkOccupant;
    cJXAutoRefCount<cIVQMPathInfo> mpPathInfo;
    uint32 mPathKey = kNoPathKey;
    // Owned by the path set.
    const Points* mpPathPoints = nullptr;
    int32 mPathPosIndex = 0;
    float mfPathOffset = 0.0f;
    LookaheadDeque mLookahead;
    RouteDeque mRoute;
    // The station the last piece stood by; not saved.
    cJXAutoRefCount<cIVQMLot> mpStationPassed;
};
