#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include <cstddef>
#include <deque>
#include <vector>

struct cQ3DVector2;
class cVQMTrafficAutomataManager;
struct tAutomataPlayerDriveParams;
struct tAutomataStatePlayerDrive;
struct tAutomataStatePlummet;
struct tAutomataStatePullOver;

// The road and rail vehicle: its front point follows the path, its heading
// is smoothed from segment to segment and its speed is held by the vehicle
// ahead and scaled by network, curve and slope. It carries headlights, a
// motion-blur trail and the history of pieces it drove over, which trailing
// cars follow; it also pulls over, plummets and can be driven by the player.
class cVQMVehicle : public cVQMTrafficAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x896E714A;
    static constexpr uint32 kOccupantType = 0xC7CC75F1;
    static constexpr uint16 kVehicleRecordVersion = 2;

    // State types the vehicle ticks itself besides the traffic automaton's.
    static constexpr uint32 kStatePlummet = 14;
    static constexpr uint32 kStateCollide = 20;
    static constexpr float kCollideMs = 5000.0f;
    // Posted on message server 2 whenever a vehicle is hit.
    static constexpr uint32 kMsgVehicleHit = 0x49E64802;
    // Self control, collide, ignore lights and speed limit, driven or
    // colliding, attracted: what a vehicle leaving town drives with.
    static constexpr uint32 kSkipTownFlags = 0x0201180A;
    static constexpr uint8 kSkipTownLifespanLimit = 50;
    // A vehicle this far above ground or water falls when its road goes.
    static constexpr float kPlummetHeight = 5.0f;
    static constexpr int kMotionBlurCopies = 4;

    // One piece the vehicle drove over and the path it took there.
    struct tPathNode
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        uint32 pathKey = kNoPathKey;
    };
    using PathHistory = std::deque<tPathNode>;

    // The manager may be null (created by class ID); the city's vehicle
    // manager is asked then.
    cVQMVehicle(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Blocks of exactly the vehicle's size come from malloc, the kinds'
    // from the general allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Counts by hand: its identity and count build on its base cVQMTrafficAutomaton.
    // cIHBUnknown.
    bool QueryInterface(uint32 iid, void** out) override;

    // cIVQMOccupant: every vehicle kind is filed as a vehicle.
    uint32 GetType() const override { return kOccupantType; }

    // cIVQMAutomaton.
    bool Init() override;
    bool Shutdown() override;
    bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) override;
    bool HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point) override;

    // cVQMAutomaton.
    // Version 2: the traffic record, the path history by cell, the path
    // position and the path parameter.
    bool Write(cIHBOStream& stream) const override;
    // Version 2 only; the history is skipped and starts empty, the previous
    // heading unset. A refused record leaves the vehicle's own fields.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    const cJXString& GetDebugExtraText() const override;
    bool DoStateTick(float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool DoPlayerDriveTick(float dt) override;
    bool DoBumpedTick(float dt) override;
    bool DoCollideTick(float dt) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;
    cVQMAutomaton* GetCollidingAutomaton(float margin) override;
    void RecalculateLeaders() override;
    float GetSpeedModifier() const override;

    // cVQMTrafficAutomaton.
    bool DoPathTick(float dt) override;
    bool StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool findNearest) override;
    void HandleNetworkOccupantRemoved() override;
    const cQ3DVector3& GetPathPos() override { return mPathPosition; }
    float GetSafeDistance() override;
    void RecalculatePathOffset() override;
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override;

    // The vehicle's own operations, in slot order.
    virtual void ShowHeadlights(bool on, bool fade);
    virtual void ShowMotionBlur(bool on);
    virtual void SetPathPos(const cQ3DVector3& position) { mPathPosition = position; }
    virtual const cQ3DVector3& GetPrevOrient() const { return mPrevOrientation; }
    virtual void SetPrevOrient(const cQ3DVector3& heading) { mPrevOrientation = heading; }
    virtual void SavePathHistory(PathHistory& history, uint16 maxEntries);
    virtual void FindBackPosition(const cQ3DVector3& front, cQ3DVector3& back, float distance,
                                  const PathHistory& history);
    virtual const PathHistory& GetPathHistory() const { return mPathHistory; }
    virtual bool SkipTown();
    virtual bool DoPlummetTick(float dt);
    virtual bool DoPullOverTick(float dt);
    virtual bool DoPlayerDriveOffRoadTick(float dt, tAutomataStatePlayerDrive* state, float distance,
                                          tAutomataPlayerDriveParams* params, cIVQMNetworkOccupant* piece);
    virtual void RestrictPlayerDrivePosition(const cQ3DVector3& from, cQ3DVector3& to);
    virtual bool GetPlayerDriveLotIntersection(const cQ3DVector3& from, const cQ3DVector3& to,
                                               cQ3DVector2* hit, cQ3DVector2* normal);
    virtual bool DoCollisionCheck(cQ3DVector3& normal, float& impact);
    virtual void UpdateMotionBlur(float dt);

    // Where the segment from start to end meets the sphere: 0, 1 (first) or
    // 2 (first the farther along, second the nearer).
    static int LineIntersectsSphere(const cQ3DVector3& start, const cQ3DVector3& end,
                                    const cQ3DVector3& centre, float radius, cQ3DVector3& first,
                                    cQ3DVector3& second);
    // A point of the segment on the sphere that lies behind the centre along
    // the segment (cosine at least minCos); false when there is none.
    static bool FindPathIntersection(const cQ3DVector3& start, const cQ3DVector3& end,
                                     const cQ3DVector3& centre, float radius, cQ3DVector3& point,
                                     float minCos);

    float GetPathParameter() const { return mfPathParameter; }
    void SetPathParameter(float parameter) { mfPathParameter = parameter; }
    bool HeadlightsOn() const { return mpHeadlights[0] || mpHeadlights[1]; }
    float GetHeadlightTimer() const { return mfHeadlightTimer; }

protected:
    ~cVQMVehicle() override;

    // The heading towards the direction, blended 2:1 with the previous one.
    cQ3DVector3 BlendHeading(const cQ3DVector3& direction) const;
    // Puts the front at the point on the path facing the direction: the
    // position, the destination, the previous heading and the path
    // position follow, and the vehicle no longer counts as stopped.
    void PlaceFrontOnPath(const cQ3DVector3& point, const cQ3DVector3& direction);
    // A new path without a kept position: the front on its first point,
    // facing along its first segment.
    void PlaceAtPathStart() override;
    // Inside the city, higher or lower than ground and water by more than
    // the plummet height.
    bool IsHighAboveSurface() const;
    // The direction of the segment at the index, zero when there is none.
    cQ3DVector3 SegmentDirection(const Points& points, int32 index) const;
    // Whether a piece with these network flags counts as raised highway
    // where the vehicle is.
    bool IsRaisedHighway(uint32 networkFlags) const;
    float CurveFactor() const;
    float SlopeFactor() const;
    void ClearPathHistory();
    // Walks the points backwards; true with the back point on a hit.
    static bool FindBackOnPoints(const Points& points, const cQ3DVector3& front, float distance,
                                 cQ3DVector3& back);
    void CountDownHeadlights(float dt);
    void SwitchHeadlightsNow(bool on);
    void RemoveMotionBlurCopies();
    void TiltWhileFalling(tAutomataStatePlummet& state, float dt);
    void FallWhilePlummeting(tAutomataStatePlummet& state, float dt);
    void HitSurfaceWhileFalling(tAutomataStatePlummet& state, const cQ3DVector3& position, float ground);
    void BeginPullOver(tAutomataStatePullOver& state);
    void MoveAsidePullingOver(float dt, const tAutomataStatePullOver& state);
    bool PullOverCanEnd(const tAutomataStatePullOver& state);

    // Seconds; positive counts down to on, negative up to off.
    float mfHeadlightTimer = 0.0f;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpHeadlights[2];
    float mfPathParameter = 0.0f;
    cQ3DVector3 mPathPosition = kUninit3DVector;
    cQ3DVector3 mPrevOrientation = kUninit3DVector;
    PathHistory mPathHistory;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpMotionBlur[kMotionBlurCopies];
    uint8 mMotionBlurIndex = 0;
    cVQMTrafficAutomataManager* mpVehicleManager = nullptr;

    // Player drive.
    // Turns held keys into the state's speed; onNetwork when a piece is
    // under the vehicle.
    void PlayerDriveUpdateSpeed(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                                bool reverseStart, bool onNetwork, float dt);
    // The first of the keys' paths onto which the point snaps within 4 m
    // of height, with its key and index; null when none does.
    const Points* ChoosePathFromKeyArray(cIVQMPathInfo* paths, std::vector<uint32>& keys, cQ3DVector3& point,
                                         uint32& key, int& index);
    bool ChooseNewPlayerDriveDestination(cQ3DVector3& steeredHeading);
    // The piece under the point, or null; no reference added.
    cIVQMNetworkOccupant* PlayerDriveGetNetwork(tAutomataStatePlayerDrive* state, bool& onStructure,
                                                const cQ3DVector3& point, cQ3DVector3* surfacePoint);
    void ResolveCollision(cQ3DVector3 normal, float impact, tAutomataStatePlayerDrive* state,
                          tAutomataPlayerDriveParams* params);
    void UpdateAfterDamage(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params);
    // The drive tuning of the first group up the vehicle's group chain that
    // has one; null when none has.
    tAutomataPlayerDriveParams* PlayerDriveParams() const;
    // The heading turned about the vertical axis by the angle (radians,
    // positive from +z towards +x).
    static cQ3DVector3 SteeredHeading(const cQ3DVector3& heading, float angle);
    // The speed tween stands at the speed at once.
    void JumpToSpeed(float speed);
    // One frame on the road; false when the vehicle ran out of road and is
    // gone.
    bool DrivePlayerOnRoad(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                           cIVQMNetworkOccupant* piece, uint32 substeps, float distance);
    void DrivePlayerOffRoad(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                            cIVQMNetworkOccupant* piece, uint32 substeps, float time, float distance);
    void SoundOffRoad(tAutomataStatePlayerDrive* state, cIVQMNetworkOccupant* piece);
    // Takes a path of the piece towards the steered heading after driving
    // off the road.
    void JoinRoad(cIVQMNetworkOccupant* piece, cQ3DVector3 steered);
    // False when neither this path nor the next piece carries the vehicle
    // on.
    bool AdvanceOnRoad(tAutomataStatePlayerDrive* state, float distance, cQ3DVector3& steered);
    void ChangeLaneBySteering(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                              const cQ3DVector3& steered);
    void ChangeLaneByTap(tAutomataStatePlayerDrive* state);
    // True when the vehicle hit something; the hit is resolved.
    bool CollideWhileDriving(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params);
    void ReportToDriveView(tAutomataStatePlayerDrive& state);
    // The front stopped at a wall with the normal: slide along it or stop.
    void HitWall(tAutomataStatePlayerDrive* state, const cQ3DVector3& front, const cQ3DVector2& normal,
                 cQ3DVector3& heading);
    // Off the throttle at the speed a hit leaves.
    void DriveOnAfterHit(tAutomataStatePlayerDrive* state, float speed);
    // A point of the car moving from `from` into a lot it may not drive on
    // stops at the lot's edge (RestrictPlayerDrivePosition); true when it
    // was held.
    bool HoldOutsideClosedLot(const cQ3DVector3& from, cQ3DVector3& to);
    // Replaces the state's damage effect with a new one of the name.
    void ShowDamageEffect(tAutomataStatePlayerDrive* state, const char* name);
    // Lava under the car while a disaster runs burns three points a metre.
    void TakeLavaDamage(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params);
    // The damage after adding the amount, held at the largest count rather
    // than wrapping.
    static uint32 AddDamage(uint32 damage, double amount);
};
