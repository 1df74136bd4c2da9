#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

class cIVQMOccupant;

// The manager of every boat in the city: ferries shuttling between ferry
// terminals (or to a neighbouring city), boats moored at marinas and other
// boat sources, boats cruising in from the edge of the view, and boats sent
// out by dispatch. It hands out the terminals' berths and waiting places,
// settles which of two boats whose plans cross gives way, and answers
// whether a boat may be launched at a point.
class cVQMWatercraftManager : public cVQMAutomataManager
{
public:
    static constexpr uint32 kCLSID = 0xA98F9D28;
    static constexpr uint16 kWatercraftRecordVersion = 6;
    static constexpr uint32 kExemplarKind = 25;
    static constexpr uint32 kDefaultGroup = 0x4412;
    static constexpr int32 kInitialMaxCount = 500;
    // Posted by the traffic simulator when it has recomputed its ferry
    // routes.
    static constexpr uint32 kMsgFerryRoutesChanged = 0x2C06BA82;
    // On the tuning exemplar: one above the lowest zoom boats show at.
    static constexpr uint32 kPropertyMinZoom = 0x4998C91B;

    // Properties of an inserted occupant's exemplar.
    static constexpr uint32 kPropertyFerryTerminal = 0xEC39DD14;
    static constexpr uint32 kPropertyLaunchPoint = 0x8C392D39;
    static constexpr uint32 kPropertyIgnored = 0x029244DB;
    static constexpr uint32 kPropertyNeighborBoatSource = 0x6C36283C;
    static constexpr uint32 kPropertyLargeBoatSource = 0xCC3A1723;
    static constexpr uint32 kBoatSourceProperties[] = {0x4C18336D,
                                                       0xAC183320,
                                                       0x6C183FFB,
                                                       0x8C184040,
                                                       0xAC18330C,
                                                       0x4C1832F5,
                                                       0xEC1832E7,
                                                       0x6C1832D1,
                                                       kPropertyLargeBoatSource,
                                                       kPropertyNeighborBoatSource};

    // Boat groups.
    static constexpr uint32 kGroupCarFerry = 0x4400;
    static constexpr uint32 kGroupFerry = 0x4402;
    static constexpr uint32 kGroupNeighborSourceBoat = 0x4411;
    static constexpr uint32 kGroupLargeSourceBoat = 0x4419;
    static constexpr uint32 kGroupSourceBoat = 0x4416;
    static constexpr uint32 kGroupNeighborBoatA = 0x440A;
    static constexpr uint32 kGroupNeighborBoatB = 0x440F;
    static constexpr uint32 kGroupTowableEdgeBoat = 0x4417;
    static constexpr uint32 kGroupEdgeBoat = 0x4418;

    // Creation flags of every boat the manager makes itself.
    static constexpr uint32 kBoatCreationFlags = 0x10002;
    // A prop's cell must lie this many cells inside the city to get a boat.
    static constexpr int32 kEdgeMarginCells = 3;
    static constexpr float kBerthCleanupIntervalMs = 60000.0f;
    static constexpr float kFerryCreationIntervalMs = 35000.0f;
    // The traffic lists a route only in the periods whose trips crossed on
    // it, and a busy route can go unlisted for a few periods in a row: it
    // keeps its ferry until it has gone unlisted this long.
    static constexpr double kUnlistedRouteGraceMs = 60000.0;
    static constexpr float kEdgeLaunchIntervalMs = 10000.0f;
    // Above the interval, so that the first eligible tick may launch.
    static constexpr float kInitialTimeSinceLaunch = 10001.0f;
    // A launch is tried only while fewer edge boats are out.
    static constexpr size_t kMaxEdgeBoats = 6;
    static constexpr float kEdgeBoatLifetimeMs = 45000.0f;
    static constexpr float kMooredBoatLifetimeMs = 60000.0f;
    // Cells of open water a launch needs around its cell.
    static constexpr int32 kLaunchClearance = 2;
    // Orientation 0 to 3 of a prop as a heading.
    static constexpr float kPossibleOrientations[4][3] = {
        {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}};

    using FerryStationInformation = cVQMWatercraft::FerryStationInformation;

    // Hashes a counted reference or a plain pointer by the object's address,
    // so that a table keyed by references is searched with plain pointers.
    // Hashes the key's own address: a lookup by a derived pointer is first
    // converted to the key type, so that it finds the entry it names.
    template <class tKey> struct tKeyPtrHash
    {
        using is_transparent = void;
        size_t operator()(const tKey* object) const { return std::hash<const tKey*>{}(object); }
    };
    template <class tKey, class tValue>
    using tRefMap = std::unordered_map<cJXAutoRefCount<tKey>, tValue, tKeyPtrHash<tKey>, std::equal_to<>>;

    struct FerryRouteInformation
    {
        cJXAutoRefCount<cVQMWatercraft> mFerry;
        cIVQMTrafficSimulator::FerryRouteInfo mRouteInfo;
        // The end the next ferry of the route starts from; flips with every
        // ferry made.
        bool mStartAtFirstTerminal = false;
        // The animation time at which the traffic stopped listing the
        // route; negative while listed. Not saved: a loaded route is listed.
        double mfUnlistedSinceMs = -1.0;
    };

    struct FerryTerminalInformation
    {
        // The berth's holder; empty when free.
        cJXAutoRefCount<cVQMWatercraft> mDockedFerry;
        // The holder of the one waiting place; empty when free.
        cJXAutoRefCount<cVQMWatercraft> mWaitingFerry;
        std::vector<FerryRouteInformation> mRoutes;
        // The prop that made the lot a terminal; only it unmakes it.
        cJXAutoRefCount<cIVQMOccupant> mTerminalProp;
    };

    using tFerryTerminals = tRefMap<cIVQMLot, FerryTerminalInformation>;
    using tLaunchProps = tRefMap<cIVQMLot, cJXAutoRefCount<cIVQMOccupant>>;
    using tMarinaBoats = tRefMap<cIVQMOccupant, cJXAutoRefCount<cVQMWatercraft>>;
    using tCell = std::pair<int32, int32>;

    cVQMWatercraftManager();

    // Counts by hand: its identity and count build on its base cVQMAutomataManager.
    // cIVQMAutomataManager and the base, as overridden here.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    // Null makes a new boat first.
    bool AddAutomaton(cIVQMAutomaton* automaton) override;
    bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) override;
    // Null where a boat already lies or outside the city; the heading is not
    // passed on.
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                    uint8 priority, const cQ3DVector3* heading) override;
    // A launch point on water for a dispatched boat: in front of the lot's
    // terminal or launch prop when there is one, else the nearest clear cell
    // of the same body of water.
    bool GetRandomCreationPoint(uint32 group, const cQ3DVector3& position, float minDistance, float unused,
                                cQ3DVector3& point, uint32 flags, const cQ3DVector3* heading) override;
    bool HandleTuningParametersChanged() override;
    ~cVQMWatercraftManager() override;
    // Version 6: the base record, the launch props, the boat sources and
    // the terminals with their routes. Versions up to 5 hold the base
    // record alone.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cIHBMessage2* message) override;
    bool DoAnimationTick(uint32 tick, float milliseconds) override;

    // What the boats ask. A berth or waiting place is held by at most one
    // ferry until it frees it; a null boat asks without taking it.
    bool RequestPermissionToDock(cIVQMLot* lot, cVQMWatercraft* boat);
    bool RequestPermissionToWait(cIVQMLot* lot, cVQMWatercraft* boat);
    void DoneDocking(cIVQMLot* lot, cVQMWatercraft* boat);
    void DoneQueueing(cIVQMLot* lot, cVQMWatercraft* boat);
    // The first boat, other than except, closer to the point than twice its
    // radius; null when none.
    cVQMWatercraft* LookForBoatsAtPosition(const cQ3DVector3& point, cVQMWatercraft* except);
    // The first other boat whose box overlaps the boat's box moved by the
    // offset and scaled; null when none.
    cVQMWatercraft* CollisionDetection(cVQMWatercraft* boat, const cQ3DVector3& offset, float scale);
    // Navigable water within radius cells and no boat nearer the cell's
    // centre than its own radius.
    bool ClearToLaunchBoat(int32 x, int32 z, int32 radius);
    // 0 for ferries, 1 and 2 for the two right-of-way groups, 3 for the rest
    // and for none; the lower number has the right of way.
    static int32 BoatPriority(cVQMWatercraft* boat);
    // The point at sea level in front of the prop (or beside it) and the
    // prop's heading; false for none or for an occupant that is no prop.
    bool GetPropPositionAndOrientation(cIVQMOccupant* prop, cQ3DVector3& position, cQ3DVector3& heading,
                                       bool beside);
    // The first body of water under a corner of the lot; 0 for none.
    uint16 GetLotBodyOfWater(cIVQMLot* lot);
    // The cells along edge (modulo 4) of the visible cell rectangle.
    void GetEdgeCells(int32& edge, std::vector<tCell>& cells);

    // The manager's random source while started, shared with its boats;
    // null otherwise.
    cJXRandomSuper* GetRandomSource() const { return mpRandom; }
    const tFerryTerminals& GetFerryTerminals() const { return mFerryTerminals; }
    const tLaunchProps& GetLaunchProps() const { return mLaunchProps; }
    const tMarinaBoats& GetMarinaBoats() const { return mMarinaBoats; }
    const std::vector<cJXAutoRefCount<cVQMWatercraft>>& GetEdgeBoats() const { return mEdgeBoats; }

protected:
    void HandleOccupantInserted(cIVQMOccupant* occupant);
    void HandleOccupantRemoved(cIVQMOccupant* occupant);
    bool RemoveTerminalOfProp(cIVQMOccupant* occupant);
    static bool IsBoatSource(cIVQMOccupant* occupant);
    static bool HasProperty(cIVQMOccupant* occupant, uint32 property);
    // Forgets the boat wherever a table holds it.
    void ForgetBoat(cVQMWatercraft* boat);
    // The automaton as a boat; null for anything else.
    static cVQMWatercraft* AsWatercraft(cIVQMAutomaton* automaton);
    // A boat whose group gives it a behaviour gets the inert state above it,
    // so that its own states stay on top.
    static void KeepBehaviorBelow(cVQMWatercraft& boat);
    static void PushPlainState(cVQMWatercraft& boat, uint32 state, float timeoutMs = 0.0f);
    // The boat leaves, fading out.
    static void RetireBoat(cVQMWatercraft* boat);

    // Ferries.
    void UpdateFerryRoutes();
    void MergeListedRoute(const cIVQMTrafficSimulator::FerryRouteInfo& listed);
    void DropUnlistedRoutes(const std::list<cIVQMTrafficSimulator::FerryRouteInfo>& listed);
    void CleanUpDockingRights(float milliseconds);
    void RunFerryCreationPass(float milliseconds);
    FerryTerminalInformation* FindTerminal(cIVQMLot* lot);
    bool CreateFerry(FerryTerminalInformation& terminal, FerryTerminalInformation* other,
                     FerryRouteInformation& route);
    void CreateFerryStruct(FerryTerminalInformation& terminal, FerryRouteInformation& route,
                           FerryStationInformation& first, FerryStationInformation& second);
    void StationAtTerminal(FerryTerminalInformation& terminal, const std::vector<uint8>& routeBytes,
                           float offset, FerryStationInformation& station);
    void StationOnOpenWater(const std::vector<uint8>& routeBytes, FerryStationInformation& station);

    // Boat sources and edge boats.
    void CreateMarinaBoats();
    bool CreateMarinaBoat(tMarinaBoats::value_type& source, uint32 group);
    bool SendToNeighbor(cVQMWatercraft& boat, cIVQMOccupant* source);
    void PopulateVisibleArea(float milliseconds);
    bool LaunchEdgeBoat(bool towable);
    void ResolveCrossingPaths();

    // Cells and positions.
    static bool CellInsideCity(int32 x, int32 z, int32 margin);
    bool PositionInsideCity(const cQ3DVector3& position, int32 margin) const;
    static cQ3DVector3 CellCentreAtSeaLevel(int32 x, int32 z);
    static float SeaLevel();
    bool FindLaunchCell(const cQ3DVector3& position, float minDistance, bool hadLot, uint16 bodyOfWater,
                        cQ3DVector3& point);

    bool mbFerryRoutesChanged = false;
    tFerryTerminals mFerryTerminals;
    tLaunchProps mLaunchProps;
    tMarinaBoats mMarinaBoats;
    std::vector<cJXAutoRefCount<cVQMWatercraft>> mEdgeBoats;
    // The base's generator while started.
    cJXRandomSuper* mpRandom = nullptr;
    // Animation time since the last berth clean-up, ferry creation pass and
    // edge launch, and the turn of the edge tried next.
    float mfDockingRightsCleanupLastCheck = 0.0f;
    float mfFerryInstantiationLastCheck = 0.0f;
    // The animation time the manager has run, by which unlisted routes wait.
    double mfFerryRoutesClockMs = 0.0;
    float mfTimeSinceLastLaunch = kInitialTimeSinceLaunch;
    int32 miLastEdgeChecked = 0;
    bool mbWatercraftInitialized = false;
};
