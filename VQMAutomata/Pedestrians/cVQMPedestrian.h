#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include <cstddef>

class cVQMTrafficAutomataManager;
struct tAutomataStateRiotLeader;

// A person on the sidewalks: a traffic automaton that keeps upright, walks
// slowly at its own animation rate, pushes other pedestrians out of its way
// and has its own behaviours: bee-line, crowd, queue, strike, riots and
// setting fire to an occupant.
class cVQMPedestrian : public cVQMTrafficAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x896E75AF;
    static constexpr uint32 kOccupantType = 0x496E5783;
    static constexpr uint16 kPedestrianRecordVersion = 5;
    static constexpr float kRadius = 0.5f;
    // Frames per millisecond given to the models.
    static constexpr float kAnimFrameRate = 0.01f;
    // The collision test runs at most this often, milliseconds.
    static constexpr float kCollisionTestMs = 500.0f;
    // Another pedestrian nearer than this is pushed, metres.
    static constexpr float kPushDistance = 1.0f;
    // An attraction at least this strong steers the choice of path.
    static constexpr float kSteeringAttraction = 20.0f;
    static constexpr uint32 kPathType = 2;

    // The pedestrian's own behaviour states.
    static constexpr uint32 kStateBeeLine = 2;
    static constexpr uint32 kStateCrowd = 3;
    static constexpr uint32 kStateQueue = 4;
    static constexpr uint32 kStateStrike = 6;
    static constexpr uint32 kStateRiotFollower = 9;
    static constexpr uint32 kStateIgnite = 12;

    // reactionKind after a crowd reaction of kind 0, and of any other kind.
    static constexpr uint32 kReactedToKindZero = 2;
    static constexpr uint32 kReactedToOtherKind = 1;

    // The manager may be null (created by class ID); the city's pedestrian
    // manager is asked then.
    cVQMPedestrian(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Blocks of exactly the pedestrian's size come from malloc, the
    // subclasses' from the general allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Counts by hand: its identity and count build on its base cVQMTrafficAutomaton.
    // cIHBUnknown: 0x896E75AF answers the pedestrian.
    bool QueryInterface(uint32 iid, void** out) override;

    // cIVQMOccupant.
    uint32 GetType() const override { return kOccupantType; }

    // cIVQMAutomaton.
    bool Init() override;
    // The direction loses its height: pedestrians stay upright.
    void MoveTo(const float* position, const float* direction) override;
    float GetRadius() const override { return kRadius; }

    // cVQMAutomaton.
    // Version 5: the traffic record, pushed, the push vector, the animation
    // frame rate and the reaction kind.
    bool Write(cIHBOStream& stream) const override;
    // Version 5 only; a refused record leaves the pedestrian's own fields.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    void UpdateAnimation(float dt) override;
    bool DoStateTick(float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;

    // cVQMTrafficAutomaton.
    void HandleNetworkOccupantRemoved() override;
    void UpdateOrientation(const cQ3DVector3& target, cQ3DVector3* heading) override;
    void RecalculatePathOffset() override;
    // Pedestrians do not slow down for stop lights.
    void SlowDownForStopLight() override {}
    bool ChooseNewDestination() override;
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override;

    // Plays "idle" when a self-controlling pedestrian comes to a stop.
    virtual void HandleStopped();

    // Turns to face the point unless the pedestrian ignores attractors;
    // true when it reacted.
    bool HandleCrowdReactionEvent(const cQ3DVector3& point, uint32 kind);
    // One step along the direction at the current speed, constrained to the
    // network and held back by other pedestrians; true when it moved.
    bool MoveForwardWithCollision(const cQ3DVector3& direction, float dt);
    // At most every 500 ms: pushes the first other pedestrian less than 1 m
    // from the new position; true when it did.
    bool TestCollisionExpensive(const cQ3DVector3& newPosition, float dt);
    // True when the traffic network has a piece at the pedestrian's cell.
    bool VerifyNetworkOccupant();

    bool DoBeeLineTick(float dt);
    bool DoCrowdTick(float dt);
    bool DoQueueTick(float dt);
    bool DoStrikeTick(float dt);
    bool DoRiotLeaderTick(float dt, bool initialise);
    bool DoRiotFollowerTick(float dt);
    bool DoIgniteTick(float dt);

    uint32 GetReactionKind() const { return mReactionKind; }
    bool IsPushed() const { return mbPushed; }
    const cQ3DVector3& GetPushVector() const { return mPushVector; }
    void Push(const cQ3DVector3& vector);
    float GetCollisionTimer() const { return mfCollisionTimer; }
    float GetAnimFrameRate() const { return mfAnimFrameRate; }

protected:
    ~cVQMPedestrian() override;

    // The path offset is drawn once, before the first Init.
    void DrawPathOffsetBeforeFirstInit();
    // Keeps the step on the sidewalks unless the pedestrian ignores roads.
    void ConstrainToNetwork(cQ3DVector3& newPosition);
    // Faces the point, turning only about the vertical.
    cQ3DVector3 HorizontalDirectionTo(const cQ3DVector3& point) const;
    // The state of the type nearest the top whose controller has an
    // occupant; null when none.
    tAutomataState* FindStateWithOccupant(uint32 type);
    void RemoveWithFading();
    // One trip onto the picket area's next tile or back; false when none
    // could be started.
    bool ContinuePicketWalk();
    void ChooseRiotDirection(tAutomataStateRiotLeader& state, int32 cellX, int32 cellZ);
    bool DoRiotLeaderStep(float dt, tAutomataStateRiotLeader& state);

    cVQMTrafficAutomataManager* mpPedestrianManager = nullptr;
    uint32 mReactionKind = 0;
    bool mbPushed = false;
    cQ3DVector3 mPushVector;
    float mfCollisionTimer = 0.0f;
    float mfAnimFrameRate = kAnimFrameRate;
};
