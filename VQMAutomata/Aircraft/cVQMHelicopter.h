#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Aircraft/HELI_CONTROL.h"
#include "VQMAutomata/Aircraft/HELI_DATA.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMEffects/Components/cVQMModelRegEffects.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <memory>

struct tAutomataStatePlayerDrive;

// The police and news helicopter: it takes off from its pad, flies by a
// small rotorcraft model, lights the ground with a searchlight and shows
// rotor, low-flight and ground-marker effects. The autopilot flies it home,
// to goals, over crime, jams and accidents and after a player's car; the
// player may fly it too. Both pilots only write the control record.
class cVQMHelicopter : public cVQMAircraft
{
public:
    static constexpr uint32 kCLSID = 0x8BA98EDA;
    static constexpr uint16 kHelicopterRecordVersion = 1;
    static constexpr uint32 kModelResourceInstance = 0x10C10000;

    // Occupant groups with a meaning to the helicopter.
    static constexpr uint32 kSmallRotorGroup = 0x4307;
    static constexpr uint32 kSirenGroup = 0x4308;

    // The autopilot's behaviours.
    static constexpr uint32 kStateReturnHome = 50;
    static constexpr uint32 kStateFlyToGoal = 51;
    static constexpr uint32 kStateChase = 52;
    static constexpr uint32 kStateHold = 53;
    static constexpr uint32 kStateCrimeSearch = 54;
    static constexpr uint32 kStateTrafficSearch = 55;
    static constexpr uint32 kStateAccident = 56;
    static constexpr float kHoldMilliseconds = 6000.0f;

    // Dispatch states the helicopter reports.
    static constexpr uint32 kDispatchParked = 0;
    static constexpr uint32 kDispatchLeftHold = 2;
    static constexpr uint32 kDispatchFlying = 3;
    static constexpr uint32 kDispatchHolding = 5;
    static constexpr uint32 kDispatchReturning = 6;

    // The player's commands the helicopter reads.
    static constexpr uint32 kCommandForward = 0;
    static constexpr uint32 kCommandBack = 1;
    static constexpr uint32 kCommandTurnLeft = 2;
    static constexpr uint32 kCommandTurnRight = 3;
    static constexpr uint32 kCommandClimb = 5;
    static constexpr uint32 kCommandDescend = 6;
    static constexpr uint32 kCommandFire = 7;
    static constexpr uint32 kCommandAimSpotlight = 8;
    static constexpr uint32 kCommandSiren = 9;

    // Audio events, sounded only while the player flies.
    static constexpr uint32 kSoundSiren = 11;

    // Flight units per metre and tenths of a degree per radian.
    static constexpr float kFlightUnit = 0.3f;
    static constexpr float kTenthsPerRadian = 572.9578f;
    static constexpr float kRadiansPerTenth = 0.0017453292f;
    static constexpr float kFullRotorSpeed = 400.0f;
    // The stick's and the commands' range, and the lowest collective.
    static constexpr float kCommandRange = 100.0f;
    static constexpr float kLowestCollective = -150.0f;
    // A placed helicopter hangs this high over the ground.
    static constexpr float kPlacementHeight = 200.0f;

    static constexpr cQ3DVector3 kModelFacing{0.0f, 0.0f, 1.0f};
    static constexpr cQ3DVector3 kDefaultSpotlightAim{0.0f, -1.0f, 0.0f};

    cVQMHelicopter(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // cIVQMAutomaton.
    bool Init() override;
    bool Shutdown() override;
    // Also turns the flight model's yaw to the facing.
    void SetOrientation(const float* facing) override;
    uint16 GetCallNumber() const override { return mCallNumber; }
    void SetCallNumber(uint16 number) override { mCallNumber = number; }
    // A change tells the callback targets (event 7); during a crime search
    // the helicopter carries the riot repulsor while it holds.
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override;
    cIVQMDispatchManager::tDispatchState GetDispatchState() const override { return mDispatchState; }

    // Version 1: the aircraft's record and the home.
    bool Write(cIHBOStream& stream) const override;
    // Versions 0 and 1; false when the aircraft's record fails.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float ms) override;
    void UpdateEffects() override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;
    bool DoPlayerDriveTick(float ms) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* drive, float ms) override;
    bool PlaceSelf() override;

    virtual uint32 GetModelResourceInstance() const { return kModelResourceInstance; }
    // The unit vector toward a random point of the city at least 100 m over
    // its ground.
    virtual void GetNewDirection(const cQ3DVector3& from, cQ3DVector3& direction);

    // The flight model; dt in seconds.
    void InitInstance(int row);
    void PhysicsInit(HELI_DATA* data, const cQ3DVector3& position);
    void PhysicsShutdown();
    void LoadDriveParameters(HELI_TYPE_DATA* type);
    void LoadPlayerDriveParameters(HELI_TYPE_DATA* type);
    void SetHelicopterState(uint32 state);
    void UpdatePhysics(float dt);
    void NextFrame(HELI_DATA* data, float dt);
    void CalculateEnginePower(HELI_DATA* data, float dt);
    void YawPitchRollSlideReal(HELI_DATA* data, float dt);
    void MoveXZReal(HELI_DATA* data, float dt);
    void MoveYReal(HELI_DATA* data, float dt);
    void WeathervaneTransverseForce(HELI_DATA* data, cQ3DVector3* torque);
    void Get3dDrag(float collectiveFraction, HELI_DATA* data, cQ3DVector3* drag, float horizontalSpeed);
    float LiftCoeff(HELI_DATA* data);
    void Apply_Force(const cQ3DVector3& force, HELI_DATA::mv& motion, float dt, const cQ3DVector3& drag,
                     float* speed);
    void DetectCollisions();
    // Turns the commands into pitch and roll.
    void ApplyStickToAttitude();
    static float LoadFactor(const HELI_TYPE_DATA& type, int32 extraLoad);
    // The rotation of yaw, pitch and roll in tenths of a degree.
    static cQ3DMatrix3 AttitudeMatrix(float yaw, float pitch, float roll);

    // The autopilot; dt in seconds.
    void AI_PursueGoal(float dt);
    void AI_StartEngine();
    void AI_ControlReset(float dt);
    void AI_ControlHover(float altitude, float dt);
    void AI_ControlMoveXZ(const cQ3DVector3& offset, float time, float dt);
    void AI_ControlMaintainPositionXZ(float dt);
    void AI_ControlLiftOverBuildings(float dt);
    // The higher of the ground and, inside the city, its buildings.
    float ObstacleHeight(const cQ3DVector3& point) const;
    void AI_AimSpotlight(const cQ3DVector3& target, float dt);
    void RespondToCrimeScene();
    void UpdateSpotlight();
    void OnPlayerTakeOver();

    const HELI_DATA* GetFlightData() const { return mpFlight.get(); }
    const HELI_CONTROL* GetControl() const { return mpControl.get(); }
    const cQ3DVector3& GetHome() const { return mHome; }
    float GetHoldAltitude() const { return mfHoldAltitude; }
    bool IsSpotlightWanted() const { return mbSpotlightWanted; }
    bool IsGlidingToPad() const { return mbGlideToPad; }
    float GetForwardValue() const { return mfForwardValue; }
    float GetTurnValue() const { return mfTurnValue; }
    float GetClimbValue() const { return mfClimbValue; }

protected:
    ~cVQMHelicopter() override;

    static cQ3DVector3 Unit(cQ3DVector3 vector)
    {
        vector.Normalize();
        return vector;
    }
    bool IsPlayerDriven() const { return mbInPlayerDrive; }
    uint32 FlightState() const { return mpFlight ? mpFlight->flightState : HELI_DATA::kParked; }
    // Whether the helicopter is over the lot of its pad, where it may come
    // down close to the ground.
    bool IsOverHomeLot() const;
    void FindHelipadHome();
    void CreateEffects();
    void AttachRotorEffects();
    void ReleaseEffects();
    void SyncTransforms();
    void ResetAtHome();
    void StepGlideToPad(float dt);
    bool HasNaN() const;
    void ApplyClearanceFloor();
    void PushOutOfBox(cIVQMOccupant* occupant);
    void LandOnRoofIfHome();
    void KickAttitude(const cQ3DVector3& normal, float impact);

    // Player drive.
    void TranslateFire(tAutomataStatePlayerDrive& drive);
    void TranslateTurn(const tAutomataStatePlayerDrive& drive, float a);
    void TranslateForward(const tAutomataStatePlayerDrive& drive, float a);
    void TranslateClimb(const tAutomataStatePlayerDrive& drive, float a);
    void TranslateSpotlight(tAutomataStatePlayerDrive& drive);

    // Effects.
    cQ3DVector3 SpotlightSource() const;
    void UpdateLowFlightEffect(bool surface);
    void UpdateGroundMarker(bool surface);

    // Autopilot.
    bool IsChasingDrivenAutomaton();
    void PursueFlyToGoal(float dt);
    void PursueChase(float dt);
    void PursueHold(float dt);
    void PursueCrimeSearch();
    void PursueTrafficSearch();
    void PursueAccident();
    void PursueHome(float dt);
    void GiveUpGoal();
    // Takes the point as the goal and pushes the hold and the flight to it;
    // false when another helicopter has it.
    bool ClaimGoal(const cQ3DVector3& goal);
    void SetSpotlight(bool on) { mbSpotlightWanted = on; }
    void MoveCommandToward(float& command, float target, float dt);
    void SteerToward(float roll, float pitch, float pedal, float dt);
    float Height() const { return mPosition.y; }
    cQ3DVector3 HorizontalVelocityMetres() const;

    cQ3DVector3 mHome;
    bool mbRestored = false;
    float mfHoldAltitude = 0.0f;
    cJXAutoRefCount<cIVQMVisualEffect> mpSpotlightBeam;
    cJXAutoRefCount<cIVQMVisualEffect> mpSpotlightSpot;
    cQ3DVector3 mSpotlightTarget;
    cQ3DVector3 mSpotlightAim{0.0f, -1.0f, 1.0f};
    bool mbSpotlightWanted = false;
    cJXAutoRefCount<cIVQMVisualEffect> mpLowFlightEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpGroundMarker;
    cVQMModelRegEffects mStillRotorEffects;
    cVQMModelRegEffects mSpinningRotorEffects;
    std::unique_ptr<HELI_DATA> mpFlight;
    std::unique_ptr<HELI_CONTROL> mpControl;
    bool mbGlideToPad = false;
    float mfForwardCommandRate = 20.0f;
    float mfTurnCommandRate = 20.0f;
    float mfClimbRate = 60.0f;
    // No table need give one: then a key against the motion acts as with it.
    float mfReturnToCentreFactor = 1.0f;
    uint16 mCallNumber = 0;
    cIVQMDispatchManager::tDispatchState mDispatchState = 0;

    // The player's stick, kept between ticks of a drive.
    float mfForwardValue = 0.0f;
    float mfTurnValue = 0.0f;
    float mfClimbValue = 0.0f;
};
