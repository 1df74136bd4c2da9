#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

class cIHBMessage2Standard;
class cIVQMOccupant;
class cVQMWatercraftManager;
struct tAutomataDriveParams;
struct tAutomataPlayerDriveParams;

// A boat on the city's water: a ferry between two stations, a boat moored
// at a marina or leaving it for a neighbour, a boat cruising in from the
// view's edge, or the boat the player steers (a tug among them, which can
// tow). It moves by a speed and a steering value along straight steps and
// arcs, keeps a short plan of cells when the computer steers it, and runs
// aground or sinks when it hits hard. The watercraft manager makes, places
// and removes the boats.
//
// The boat keeps its own position and heading beside the automaton's: a
// move sets both, but a collision puts the boat back to where it was
// before the last move, and the manager reads and sets them directly.
// Within the class `mPosition` is the boat's; the automaton's is
// `cVQMAutomaton::mPosition`.
class cVQMWatercraft : public cVQMAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x096E75F5;
    static constexpr uint32 kOccupantType = 0x897F7EC2;
    static constexpr uint8 kWatercraftOccupantFlag = 0x10;
    static constexpr uint16 kWatercraftRecordVersion = 2;

    // Messages on message server 2.
    static constexpr uint32 kMsgRopeLanded = 0xAC400A31;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;

    // The boat's own states.
    static constexpr uint32 kStateInert = 0;
    static constexpr uint32 kStateRunAground = 70;
    static constexpr uint32 kStateSink = 71;
    static constexpr uint32 kStateRemoveNow = 72;
    static constexpr uint32 kStateRemoveFading = 73;
    static constexpr uint32 kStateDocking = 74;
    static constexpr uint32 kStateWaiting = 75;
    static constexpr uint32 kStateMoored = 76;
    static constexpr uint32 kStateFollowing = 77;
    static constexpr uint32 kStateUndocking = 78;

    // Groups that give a boat its kind.
    static constexpr uint32 kGroupTug = 0x4410;
    static constexpr uint32 kGroupTowable = 0x4417;
    static constexpr uint32 kGroupWaterSki = 0x4409;
    static constexpr uint32 kGroupLargeBoat = 0x4414;
    static constexpr uint32 kGroupMediumBoat = 0x4413;
    static constexpr uint32 kNeighborTravelGroups[] = {0x440F, 0x440A, 0x4411};

    // The drive commands a boat reads, and its throttle modes.
    static constexpr uint32 kCommandForward = 0;
    static constexpr uint32 kCommandReverse = 1;
    static constexpr uint32 kCommandTurnPositive = 2;
    static constexpr uint32 kCommandTurnNegative = 3;
    static constexpr uint32 kCommandSpecialAction = 7;
    static constexpr uint32 kCommandRope = 9;
    static constexpr int32 kThrottleNone = 0;
    static constexpr int32 kThrottleReverse = 1;
    static constexpr int32 kThrottleForward = 2;

    // Callback event of a crash.
    static constexpr uint32 kEventCrashed = 11;
    // A towable boat nobody tows, and a boat idle in state 7, go after this.
    static constexpr float kExpiryMs = 60000.0f;
    // Standing still this long stops the wakes; this long drops the boat.
    static constexpr float kStationaryWakeMs = 250.0f;
    static constexpr float kStationaryDropMs = 5000.0f;
    static constexpr uint32 kMaxLookahead = 10;

    // A ferry's stop at either end of its route, or the open-water end of a
    // route to a neighbouring city (no lot).
    struct FerryStationInformation
    {
        cJXAutoRefCount<cIVQMLot> lot;
        // Compact route bytes to follow from this station.
        std::vector<uint8> route;
        cQ3DVector3 position;
        cQ3DVector3 heading;
        // Set while the boat holds the berth at this station's lot.
        uint8 holdsBerth = 0;
        // Cells of the route already used; skipped when the route is opened.
        int32 routeIndex = 0;
        uint8 routeStarted = 0;
        bool valid = false;
    };

    // One planned cell.
    struct TravelPoint
    {
        int32 x = 0;
        int32 z = 0;
        // One bit per direction 0 to 7 that must not be taken out of the cell.
        uint8 blockedDirs = 0;
        // The direction the cell was entered by, -1 for a route cell.
        int32 dir = -1;
    };

    enum eW_ChangeState : uint32
    {
        kChangeRemoveNow = 0,
        kChangeRemove = 1,
        kChangeRunAground = 2,
        kChangeSink = 3,
        kChangeSinkWithCloud = 4,
    };

    // Switches off the boat-to-boat test of boats the player does not
    // drive; nothing sets it.
    static bool sb_AITestEnabled;

    cVQMWatercraft(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Counts by hand: its identity and count build on its base cVQMAutomaton.
    // cVQMAutomaton.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    void MoveTo(const float* position, const float* heading) override;
    // Version 2, then the automaton's record; the boat's own state is not
    // saved.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    uint32 GetType() const override { return kOccupantType; }
    bool DoMessage(cIHBMessage2* message) override;
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    const cJXString& GetDebugExtraText() const override;
    bool DoStateTick(float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;
    bool DoPlayerDriveTick(float dt) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;

    // What the manager and the other boats call.
    void Ferry_SetStationInformation(const FerryStationInformation& first,
                                     const FerryStationInformation& second, bool start);
    void SetNbrRouteData(const std::vector<uint8>& route, cIVQMOccupant* source);
    bool IsNeighborTravelBoat() const;
    // 3 for large boats, 2 for medium, 1 for the rest.
    int BoatSize() const;
    bool InvalidateLookaheadCell(int i);
    void SetStateInternal(eW_ChangeState change);
    // The player's boat crashes; any other boat is quietly retired unless
    // forced.
    void Crash_SetStateInternal(eW_ChangeState change, bool force);
    void EndTowing();
    void EndDocking();
    bool OnLand();
    // The corners of the boat's bounding cells, as (x, z): low x low z, low
    // x high z, high x low z, high x high z.
    using CornerCellList = std::array<std::pair<int, int>, 4>;
    CornerCellList CornerCells();
    bool OutOfBounds();
    bool Engine_MovementPossible();
    void StartRegularEffects();
    void StopRegularEffects();
    // The drive parameters from the first watercraft table up the group
    // chain, else the defaults.
    void LoadDriveParameters();
    // A towed boat follows its tug; false without a tug.
    bool DoFollowingTick(float dt);

    // Motion.
    void Movement_PositionNew(const float& step);
    void Movement_PositionStraight(float step, cQ3DTransform& transform, cQ3DVector3& position);
    // Holds the point to the city's ground; true when that moved it.
    static bool HoldWithinCity(cQ3DVector3& position);
    void Movement_PositionTurning(float step, cQ3DTransform& transform, cQ3DVector3& position,
                                  cQ3DTransform& rotation);
    void Movement_Rotation(cQ3DTransform& transform);
    void Movement_Pitch(cQ3DTransform& transform);
    // Throttle time (ms, negative for reverse) to speed, and back.
    float AccelerationFunction(const float& throttle) const;
    float AccelerationFunctionInverse(const float& speed) const;

    // Navigation and docking.
    bool Engine_AIPickLocation();
    void Engine_AIBoatMotion(float dt);
    int Assist_PickInitialDir();
    void Assist_PickNewDir(int j, int dir, int& out);
    void Assist_DirIntoCell(int dir, int& x, int& z);
    int Assist_DirLookup(int k);
    bool Helper_OrientationCloseEnough(cQ3DVector3 v);
    void Ferry_InitializeCurrentRoute(const FerryStationInformation& station);
    FerryStationInformation Ferry_OtherStationInformation() const;
    void Ferry_DockRequests();
    void Ferry_ClearDockRequests();
    void Ferry_SwitchActiveStation();
    bool DoDockingTick(float dt);
    bool DoUndockingTick(float dt);

    // Collisions and crashes.
    bool Engine_DetectCollision();
    bool Crash_InanimateCollisionDetection();
    void Crash_PitchDetermination(bool a, bool b);
    void Crash_DetermineCase();
    void Crash_RegressToPreviousLocation();
    void DoCrashSequenceTick(float dt);
    bool Crash_SequenceRunAground(float dt);
    bool Crash_SequenceSink();

    float GetSpeed() const { return mSpeed; }
    float GetTurn() const { return mTurn; }
    const std::vector<TravelPoint>& GetLookahead() const { return mLookahead; }

    // Read and set by the manager.
    std::vector<TravelPoint> mLookahead;
    float mLifetimeLimit = 0.0f;
    bool mbTowable = false;
    cQ3DVector3 mPreviousPosition;
    cQ3DVector3 mPosition;
    cQ3DVector3 mPreviousHeading;
    cQ3DVector3 mHeading;

protected:
    ~cVQMWatercraft() override;

    // The manager that holds the boats, or null.
    static cVQMWatercraftManager* WatercraftManager();
    // The terrain's sea level, 0 without a terrain.
    static float SeaLevel();
    // The first table of each kind up the group chain, or null.
    const tAutomataDriveParams* FindDriveParams() const;
    const tAutomataPlayerDriveParams* FindPlayerDriveParams() const;
    bool HasAnyState(std::initializer_list<uint32> types);
    bool TopStateIs(uint32 type);
    bool IsPlayerDriven();
    // Pushes a state with no controller and no time limit.
    void PushPlainState(uint32 type);
    void CreateEffects();
    void ReleaseEffects();
    void ClearTravelState();
    void HandleRopeLanded(cIHBMessage2Standard* message);
    // Only a towable boat that is not this one and is not crashing or
    // going.
    bool CanTow(cVQMWatercraft& boat);
    void TakeInTow(cVQMWatercraft& boat);
    // A towed boat lets go of its tug, and the tug of it.
    void LeaveTug();
    // Past the route's first cells within three radii of the source.
    void SkipRouteCellsNearSource(cIVQMOccupant& source);
    bool IsStationary() const;
    void TickStationary(float dt, bool& drop);
    // The computer's own travel of a tick.
    void TickAITravel(float dt);
    void TickTowEffects();
    void EnterPlayerDriveState(tAutomataStatePlayerDrive* state);
    // Player drive.
    void TranslateThrottle(tAutomataStatePlayerDrive& state, float dt);
    void TranslateSpecialAction(tAutomataStatePlayerDrive& state);
    void TranslateWaterSki(tAutomataStatePlayerDrive& state);
    void TranslateSteering(tAutomataStatePlayerDrive& state, float dt);
    void TranslateRope(tAutomataStatePlayerDrive& state);
    void UpdateDriveGauges(tAutomataStatePlayerDrive& state);
    void DecaySpeed(tAutomataStatePlayerDrive& state, float dt);
    // A transform at the boat: its rotation and position.
    cQ3DTransform BoatTransform();

    // Navigation: where a wandering plan goes on from, and whether it may
    // still back off a dead end.
    struct WanderCursor
    {
        int x = 0;
        int z = 0;
        int dir = 0;
        bool backtrackAllowed = true;
    };
    // The next route cell inside the city; false at the route's end.
    static bool NextRouteCell(cVQMCompressedRouteReader& reader, TravelPoint& point);
    // One fill step of each source of plan cells; false when the source
    // has run dry (wandering: when every candidate was skipped).
    bool FillFromNeighborRoute();
    bool FillFromStationRoute();
    bool FillByWandering(WanderCursor& cursor);
    void BacktrackLookahead(WanderCursor& cursor);
    void SteerAlongLookahead(float dt, const cQ3DVector3& first, const cQ3DVector3& second, float toFirst,
                             float& speedTarget, float& turnTarget);
    // Moves the boat, keeping where it was as its previous place.
    void MoveBoat(const cQ3DVector3& position, const cQ3DVector3& forward);
    // The station the current leg leads to.
    const FerryStationInformation& DestinationStation() const;
    // The lot under a neighbour boat's source prop, or null.
    cIVQMLot* SourceLot();
    // Collisions and crashes.
    void CrashInto(cVQMWatercraft& other, bool playerDriven);
    cQ3DVector3 TerrainNormal();
    // The angle between the heading and the ground: near 90 degrees on flat
    // ground, small in front of a steep bank.
    float SlopeAngle();
    void ClimbShore(float dt);
    // The model takes the transform, and the automaton the boat's position
    // and heading.
    void ShowBoatTransform(const cQ3DTransform& transform);

    FerryStationInformation mFirstStation;
    FerryStationInformation mSecondStation;
    FerryStationInformation mCurrentStation;
    cJXAutoRefCount<cVQMWatercraft> mTowedBoat;
    cJXAutoRefCount<cVQMWatercraft> mTug;
    bool mbDocking = false;
    bool mbQueueing = false;
    cVQMCompressedRouteReader mRouteReader;
    bool mbNearDock = false;
    bool mbTurning = false;
    bool mbMushroomCloud = false;
    float mTravelTime = 0.0f;
    float mExpiryTime = 0.0f;
    float mCrashTime = 0.0f;
    float mCrashAngle = 0.0f;
    bool mbPitchSign = false;
    bool mbRollSign = false;
    bool mbClimbing = true;
    bool mbWasTowed = false;
    float mStationaryTime = 0.0f;
    bool mbRopeThrown = false;
    // Scaled by mSpeedModifier into metres per millisecond; negative
    // reversing.
    float mSpeed = 0.0f;
    float mTurn = 0.0f;
    cJXAutoRefCount<cIVQMOccupant> mSourceOccupant;
    std::vector<uint8> mNeighborRoute;
    cVQMCompressedRouteReader mNeighborRouteReader;
    bool mbFollowsNeighborRoute = false;

    // The drive parameters, in the watercraft table's order; the
    // constructor gives them their defaults.
    float mDecelPerSecond = 0.0f;
    float mTurnsPerSecond = 0.0f;
    float mRestoreTurnsPerSecond = 0.0f;
    float mDecaySpeedPerSecond = 0.0f;
    float mSpeedModifier = 0.0f;
    float mSwitchTurnDirectionsModifier = 0.0f;
    float mMinSpeed = 0.0f;
    float mMaxSpeed = 0.0f;
    float mMinTurn = 0.0f;
    float mMaxTurn = 0.0f;
    float mMaxSpeedChangePerMillisecond = 0.0f;
    float mBaseForwardTurnRadius = 0.0f;
    float mBaseBackwardTurnRadius = 0.0f;
    float mAIMaxSpeedChangePerMillisecond = 0.0f;
    float mAIMaxTurnChangePerMillisecond = 0.0f;
    float mAICrashSpeedAnimateCollisionThreshold = 0.0f;
    float mAICrashSpeedInanimateCollisionThreshold = 0.0f;
    float mForwardMotionPitchModifier = 0.0f;
    float mForwardMotionPitchMaxAngle = 0.0f;
    float mSideMotionPitchModifier = 0.0f;
    float mSideMotionPitchMaxAngle = 0.0f;
    float mCrashSequenceMillisecondMax = 0.0f;
    float mCrashPitchTotal = 0.0f;
    float mCrashRunAgroundSpeedReductionModifier = 0.0f;
    float mCrashRunAgroundRollTotal = 0.0f;
    float mCrashClimableTerrainAngleThreshold = 0.0f;
    float mCrashMaxAltitudeIncrease = 0.0f;
    float mCrashSpeedAnimateCollisionThreshold = 0.0f;
    float mCrashSpeedInanimateCollisionThreshold = 0.0f;
    float mCrashAnimateCollisionSpeedScalingFactor = 0.0f;
    float mMinAcceleration = 0.0f;
    float mMaxAcceleration = 0.0f;
    float mReverseInertialTime = 0.0f;
    float mForwardInertialTime = 0.0f;
    float mTurnInPlacePerSec = 0.0f;
    float mMaxMillisecondDelta = 0.0f;
    float mFerryQueueDistance = 0.0f;
    float mFerryDockDistance = 0.0f;
    float mFerryMaxDockingOrientationChangePerMillisecond = 0.0f;
    float mFerryMaxDockingPositionChangePerMillisecond = 0.0f;

    // Player drive: 0 no throttle, 1 reverse held, 2 forward held.
    int32 mThrottleMode = 0;
    cJXAutoRefCount<cIVQMVisualEffect> mMushroomCloudEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mGroundingEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mSplashEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mRopeThrowEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mRopeConnectionEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mWaterSkiEffect;
};
