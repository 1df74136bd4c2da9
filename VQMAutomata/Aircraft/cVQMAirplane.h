#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMEffects/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

#include <vector>

class cVQMAircraftManager;
struct tAutomataStatePlayerDrive;

// Airliners, light planes, the water bomber and the skywriting plane: a
// point mass pushed by thrust, lift, drag and gravity and steered by six
// controls. The autopilot writes the controls while the airplane flies by
// itself (take-off, circuits, landing, taxiing home, fire fighting), the
// player's keys while the player flies it.
class cVQMAirplane : public cVQMAircraft
{
public:
    static constexpr uint32 kCLSID = 0xCBEB4F62;
    static constexpr uint16 kAirplaneRecordVersion = 1;

    // Occupant groups with a meaning to the airplane.
    static constexpr uint32 kSkywritingGroup = 0x4311;
    static constexpr uint32 kWaterBomberGroup = 0x4303;

    // The goal states the autopilot serves.
    static constexpr uint32 kStateLandAtHome = 50;
    static constexpr uint32 kStateFlyToDestination = 51;
    static constexpr uint32 kStateDropWater = 53;
    static constexpr uint32 kStateFightFire = 57;

    // The player's commands the airplane reads.
    static constexpr uint32 kCommandThrottleUp = 0;
    static constexpr uint32 kCommandThrottleDown = 1;
    static constexpr uint32 kCommandBankLeft = 2;
    static constexpr uint32 kCommandBankRight = 3;
    static constexpr uint32 kCommandClimb = 5;
    static constexpr uint32 kCommandDive = 6;
    static constexpr uint32 kCommandDrop = 7;
    static constexpr uint32 kCommandNextColor = 9;

    // Audio events, sounded only while the player flies.
    static constexpr uint32 kSoundTouchdown = 13;

    static constexpr int32 kFullLoads = 3;
    static constexpr float kDropSeconds = 2.0f;
    static constexpr float kGravity = 9.8f;
    // A control closer to 0 than this rests.
    static constexpr float kIdleControl = 0.0001f;

    static constexpr cQ3DVector3 kModelUp{0.0f, 1.0f, 0.0f};
    static constexpr cQ3DVector3 kModelFacing{0.0f, 0.0f, 1.0f};
    static constexpr cQ3DVector3 kModelLeft{1.0f, 0.0f, 0.0f};
    static constexpr cQ3DVector3 kWorldUp{0.0f, 1.0f, 0.0f};
    static constexpr int kSkywritingColorCount = 6;
    static const char* const kSkywritingEffectName[kSkywritingColorCount];

    enum State : int32
    {
        kParked = 0,
        kRolling = 1,
        kTakingOff = 2,
        kFlying = 3,
    };

    struct Controls
    {
        float elevator = 0.0f;
        float aileron = 0.0f;
        float rudder = 0.0f;
        float throttle = 0.0f;
        float flaps = 0.0f;
        float trim = 0.0f;
    };

    // The flight model's tuning; speeds in metres per second, angles in
    // radians.
    struct FlightParams
    {
        float mass = 100.0f;
        float wingArea = 1.0f;
        float takeOffSpeed = 25.0f;
        float maxSpeed = 150.0f;
        float elevatorMax = 0.2617994f;
        float aileronMax = 0.7853982f;
        float rudderMax = 0.5235988f;
        float throttleMax = 10000.0f;
        float flapsMax = 0.4f;
        float elevatorChangeRate = 0.2617994f * 0.25f;
        float aileronChangeRate = 0.7853982f * 0.5f;
        float rudderChangeRate = 0.5235988f / 12.0f;
        float throttleChangeRate = 10000.0f;
        float flapsChangeRate = 0.4f / 10.0f;
        float stallAngle = 0.5235988f;
        float liftFactorLevelFlight = 0.08f;
        float liftFactorMaxClimb = 0.68f;
        float liftFactorFullStall = 0.0f;
    };

    // How fast a pilot, the autopilot or the player, moves the controls:
    // per second, except the throttles, elevator and trim limits.
    struct PilotRates
    {
        float accelRate = 0.4f;
        float minThrottle = 0.3f;
        float bankRate = 0.2f;
        float climbRate = 1.0f;
        float diveRate = 0.5f;
        float flapRateClimb = 0.2f;
        float flapRateDive = 0.1f;
        float landingThrottle = 0.3f;
        float landingElevator = 0.1f;
        float maxTrim = 0.2f;
        float rudderRate = 0.2f;
        float trimRate = 0.1f;
    };

    cVQMAirplane(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // cIVQMAutomaton.
    bool Init() override;
    bool Shutdown() override;
    void SetOrientation(const float* direction) override;
    uint16 GetCallNumber() const override { return mCallNumber; }
    void SetCallNumber(uint16 number) override { mCallNumber = number; }
    // A change tells the callback targets (event 7).
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override;
    cIVQMDispatchManager::tDispatchState GetDispatchState() const override { return mDispatchState; }
    bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) override;

    // Version 1: the aircraft's record and the home.
    bool Write(cIHBOStream& stream) const override;
    // Versions 0 and 1; false when the aircraft's record fails.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cIHBMessage2* message) override;
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    void UpdateEffects() override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;
    bool DoPlayerDriveTick(float dt) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;

    // The flight model; dt in seconds.
    void SetAirplaneState(State state);
    State GetAirplaneState() const { return meState; }
    cQ3DVector3 CalculateForces(const cQ3DVector3& velocity, const cQ3DVector3& facing,
                                const Controls& controls) const;
    void UpdateOrientation(const cQ3DVector3& velocity, cQ3DVector3& facing, const Controls& controls,
                           cQ3DTransform& transform, float dt);
    void UpdatePhysics(float dt);
    void DetectCollisions();
    float CalculateClimbSlope();
    float CalculateDescentSlope();
    float CalculateTurnRate();
    void LoadDriveParameters();
    void LoadPlayerDriveParameters();

    // The autopilot; dt in seconds.
    void AI_PursueGoal(float dt);
    bool AI_TakeOff(float dt);
    bool AI_GotoDestination(const cQ3DVector3& destination, float dt);
    bool AI_Land(float dt);
    bool AI_Stop(float dt);
    void AI_Taxi(const cQ3DVector3& target, float dt);
    bool AI_TurnToVector(const cQ3DVector3& direction, float dt);
    // 1 climbing, 0 within 5 m, -1 descending.
    int AI_ApproachAltitude(float height, bool landing, float dt);
    bool AI_FollowVectorAndTurn(const cQ3DVector3& toWaypoint, const cQ3DVector3& waypoint,
                                const cQ3DVector3& nextLeg, float dt);
    bool AI_FollowRay(const cQ3DVector3& origin, const cQ3DVector3& direction, float dt);
    // False when the airport has no usable runway list: the airplane then
    // removes itself.
    bool PickRunwayDirection(const cQ3DVector3& airportPoint, cQ3DVector3& start, cQ3DVector3& direction,
                             bool landing);
    void PickApproachBox(const cQ3DVector3& touchdown, const cQ3DVector3& direction);
    float EvaluateClearance(const cQ3DVector3& start, const cQ3DVector3& direction) const;
    bool FindFireNearLocation(const cQ3DVector3& location, cQ3DVector3& firePosition) const;

    const Controls& GetControls() const { return mControls; }
    const cQ3DVector3& GetVelocity() const { return mVelocity; }
    const cQ3DVector3& GetHome() const { return mHome; }

protected:
    ~cVQMAirplane() override;

    // The obstacle height of the city: its highest terrain or building.
    static float Floor();

    bool IsPlayerDriven();
    bool IsSkywriter() const;
    bool IsWaterBomber() const;
    bool IsOnGround() const { return meState <= kRolling; }
    // Seconds of flight this tick: the automata speed modifier applies to an
    // airplane flying by itself, and a step never exceeds 0.2 s.
    float FlightSeconds(float ms);
    void MeasurePerformance();
    void ClearAutopilotMemory();
    void SetHeadingFromFacing();
    void ReleaseEffects();

    // Physics helpers.
    bool IsOverRunway(bool inside, const cQ3DVector3& from, const cQ3DVector3& velocity);
    // True when the ground refuses the move to the point.
    bool IsGroundBlocked(const cQ3DVector3& from, const cQ3DVector3& to, bool overRunway) const;
    void MoveOnGround(cQ3DVector3& to, cQ3DVector3& velocity, const cQ3DVector3& from, bool inside,
                      bool overRunway, float ground);
    void MoveInAir(cQ3DVector3& to, cQ3DVector3& velocity, const cQ3DVector3& from, bool inside,
                   bool overRunway, float ground);
    void TouchDown(cQ3DVector3& to, bool inside, float ground);
    bool IsFlightStateFinite() const;
    void ParkIfIdle();
    // The nose at the elevator's limit and the take-off speed along it.
    cQ3DVector3 StartMeasurement();
    // One step of a performance measurement with fixed controls.
    void MeasurementStep(const Controls& controls, cQ3DVector3& facing, cQ3DTransform& scratch);
    float MeasureSlope(const Controls& controls);

    // Collision helpers.
    void PushOutOf(cIVQMOccupant* occupant);

    // Player-drive helpers.
    void TranslateThrottle(const tAutomataStatePlayerDrive& state, float t, float k1);
    void TranslateBank(const tAutomataStatePlayerDrive& state, float t, float k2);
    void TranslatePitch(const tAutomataStatePlayerDrive& state, float t, float k1, float k2);
    void TranslateDrop(tAutomataStatePlayerDrive& state);
    void ClampControls();
    void NextSkywritingColor();
    void PressDrop();

    // Effect helpers.
    void UpdatePropellerEffects();
    void UpdateIndicatorEffect(bool hidden);
    void UpdateDropEffect(bool hidden);

    // Autopilot helpers.
    void PursueFightFire();
    void PursueIdle(float dt);
    void FadeHome();
    bool LandReachCircuit(float dt);
    void LandCircuit(float dt);
    void LandDescent(float dt);
    void DrawOntoRunway(float t, float target, float dt);
    bool LandRollOut(float dt);
    float LegProgress(int prev) const;
    // A control moves toward its target by at most rate x dt.
    static void MoveToward(float& control, float target, float rate, float dt);
    // The horizontal angle between two directions and the cross term that
    // says to which side the second lies.
    static float HorizontalAngle(const cQ3DVector3& from, const cQ3DVector3& to);
    static float SideOf(const cQ3DVector3& facing, const cQ3DVector3& target);
    static float HorizontalDistance(const cQ3DVector3& a, const cQ3DVector3& b);
    static float HorizontalDistanceToLine(const cQ3DVector3& point, const cQ3DVector3& origin,
                                          const cQ3DVector3& direction);
    // A measured figure the autopilot can divide by, or 0.
    static float UsableFigure(float figure);

    State meState = kParked;
    Controls mControls;
    cJXAutoRefCount<cIVQMVisualEffect> mpPropStillEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpPropSpinEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpIndicatorEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpDropEffect;
    int32 miSkywritingColor = 0;
    bool mbDropping = false;
    float mfDropTimer = 0.0f;
    int32 miLoads = kFullLoads;
    cQ3DVector3 mVelocity;
    float mfPitch = 0.0f;
    float mfRoll = 0.0f;
    float mfHeading = 0.0f;
    FlightParams mFlight;
    float mfClimbSlope = 0.0f;
    float mfDescentSlope = 0.0f;
    float mfTurnRate = 0.0f;

    // The autopilot's memory.
    int32 miTakeOffPhase = 0;
    int32 miLandingPhase = 0;
    cQ3DVector3 mOrigin;
    cQ3DVector3 mApproachBox[4];
    int32 miLeg = 0;
    cQ3DVector3 mRunwayEnd;
    int32 miLegPhase = 0;

    PilotRates mRates;
    uint16 mCallNumber = 0;
    cIVQMDispatchManager::tDispatchState mDispatchState = 0;
    cQ3DVector3 mDispatchTarget = kUninit3DVector;
    cJXAutoRefCount<cIVQMOccupantFilter> mpActiveFireFilter;
    bool mbHomeKnown = false;
    cQ3DVector3 mHome;
};
