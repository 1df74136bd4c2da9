#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Models/cVQMGhostModel.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMEffects/Components/cVQMModelRegEffects.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <cstddef>
#include <numbers>
#include <optional>

// A tank the player drives: besides driving like any vehicle it turns in
// place off the road, turns its turret towards the point under the pointer,
// raises and lowers its barrel, sets its muzzle velocity and fires a shot
// from the barrel. Turret and barrel are models of their own that follow
// the hull, each with a ghost while the player drives.
class cVQMTank : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0xEBE0DCAD;
    // Version 2 adds the turret's and the barrel's places in the model list.
    static constexpr uint16 kRecordVersion = 2;
    static constexpr uint16 kFirstVersionWithModelIndices = 2;
    static constexpr int8 kNoSavedModel = -1;

    // Drive commands of the tank's own.
    static constexpr uint32 kCommandAccelerate = 0;
    static constexpr uint32 kCommandBrake = 1;
    static constexpr uint32 kCommandTurnPositive = 2;
    static constexpr uint32 kCommandTurnNegative = 3;
    static constexpr uint32 kCommandRaiseBarrel = 5;
    static constexpr uint32 kCommandLowerBarrel = 6;
    static constexpr uint32 kCommandFire = 7;
    static constexpr uint32 kCommandAim = 8;
    static constexpr uint32 kCommandVelocityStep = 9;
    static constexpr uint32 kCommandVelocityUp = 11;
    static constexpr uint32 kCommandVelocityDown = 12;

    static constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // 120 degrees a second.
    static constexpr float kMaxTurretRotationPerMs = 0.002094395f;
    static constexpr float kMaxBarrelAngle = 0.4f;
    static constexpr float kStartBarrelAngle = 0.2f;
    static constexpr float kBarrelRadiansPerMs = 0.00025f;
    static constexpr float kMinVelocity = 30.0f;
    static constexpr float kMaxVelocity = 100.0f;
    static constexpr float kStartVelocity = 65.0f;
    static constexpr float kVelocityStep = 5.0f;
    static constexpr float kVelocityStepMs = 250.0f;
    static constexpr float kVelocityPerMs = 0.02f;
    static constexpr int32 kShotLimit = 12;
    static constexpr float kRearmMs = 2000.0f;
    static constexpr uint32 kAimingCursor = 0xAC0ECE77;

    // Audio events: the turret turning, the barrel moving, the hull turning
    // in place.
    static constexpr uint32 kTurretSound = 12;
    static constexpr uint32 kBarrelSound = 15;
    static constexpr uint32 kTurnInPlaceSound = 19;
    static constexpr float kSoundIntervalMs = 50.0f;
    // Changes within one command translation that count as moving.
    static constexpr float kTurretSoundTurn = 0.0017453292f;
    static constexpr float kBarrelSoundTurn = 0.004f;

    // The player-drive gauges the tank fills.
    static constexpr uint32 kBarrelGauge = 0;
    static constexpr uint32 kTurretGauge = 1;
    static constexpr uint32 kVelocityGauge = 2;

    // The shot: its effect, where on the barrel it leaves, and what it is
    // handed when fired.
    static constexpr const char* kShotEffectName = "tankshot";
    static constexpr const char* kShotRegPoint = "fx_00_tankshot";
    static constexpr cIVQMVisualEffect::tParamType kShotVelocityParam = 15;
    static constexpr cIVQMVisualEffect::tParamType kShotMuzzleParam = 0;
    static constexpr float kShotMuzzleScale = 0.01f;

    // Tanks of this occupant group show no turret or barrel ghost.
    static constexpr uint32 kNoGhostGroup = 0x4001;
    // Where the ghosts' models stand in the model keys and models, and how
    // many of their heights nearer the view they are drawn.
    static constexpr size_t kTurretGhostModel = 1;
    static constexpr size_t kBarrelGhostModel = 2;
    static constexpr float kTurretGhostHeightsBack = 1.15f;
    static constexpr float kBarrelGhostHeightsBack = 1.25f;

    using cVQMVehicle::cVQMVehicle;

    // The vehicle's, then the turret and barrel, the shot and the ghosts;
    // always true.
    bool Init() override;
    bool Shutdown() override;
    // Version 2: the vehicle's record, then the turret's and the barrel's
    // places in the model list (−1 when not there).
    bool Write(cIHBOStream& stream) const override;
    // Versions up to 2; a version 1 record leaves the places unset, so that
    // Init loads the models anew. Refused, with the places kept, when the
    // vehicle's record is.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    // The vehicle's tick, then the turret and barrel turned, the shot's
    // effects and the ghosts.
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    const cJXString& GetDebugExtraText() const override;
    bool HandleEnterState(tAutomataState* state) override;
    // Off the road the hull turns in place while a turn command is held.
    bool DoPlayerDriveTick(float dt) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;
    bool ShutdownGhostModel() override;
    // The tank has no headlights.
    void ShowHeadlights(bool, bool) override {}

    virtual bool InitTurretGhostModel();
    virtual bool ShutdownTurretGhostModel();
    virtual bool UpdateTurretGhostModel();
    virtual bool InitBarrelGhostModel();
    virtual bool ShutdownBarrelGhostModel();
    virtual bool UpdateBarrelGhostModel();

    float GetTurretAngle() const { return mfTurretAngle; }
    float GetBarrelAngle() const { return mfBarrelAngle; }
    float GetBarrelVelocity() const { return mfBarrelVelocity; }
    bool IsAiming() const { return mbAiming; }
    cIQ3DModelInstanceAnimated* GetTurretModel() const { return mTurret.model; }
    cIQ3DModelInstanceAnimated* GetBarrelModel() const { return mBarrel.model; }

    // The angle from the horizontal heading to the horizontal direction,
    // radians in [0, 2π], positive from +z towards +x; none when either is
    // vertical.
    static std::optional<float> TargetAngle(const cQ3DVector3& heading, const cQ3DVector3& direction);
    // The turret's turn towards the target within the limit, the shorter
    // way round.
    static float TurretStep(float turret, float target, float limit);
    // The angle brought into [0, 2π] by whole turns.
    static float WrapTurretAngle(float angle);
    // The velocity one step up; past the highest it starts again at the
    // lowest.
    static float NextVelocityStep(float velocity);
    // The forward turned about the axis by the angle (right-handed: about
    // +y a positive angle turns +z towards +x).
    static cQ3DVector3 Rotated(const cQ3DVector3& forward, const cQ3DVector3& axis, float angle);
    // The world's up made perpendicular to the facing, not normalised.
    static cQ3DVector3 HullUp(const cQ3DVector3& facing);
    // The hull's up made a unit axis; the world's up for a facing straight
    // up or down, which leaves no other.
    static cQ3DVector3 HullAxis(const cQ3DVector3& facing);

protected:
    // The turret or the barrel: its model, its ghost and its place in the
    // model list as a save gave it.
    struct tTankPart
    {
        tTankPart(size_t ghostModel, float ghostHeightsBack)
            : ghostModelIndex(ghostModel), heightsBack(ghostHeightsBack)
        {
        }
        cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
        cVQMGhostModel ghost;
        int8 savedIndex = kNoSavedModel;
        size_t ghostModelIndex;
        float heightsBack;
    };

    ~cVQMTank() override = default;

    // The register of the effects on the barrel, the shot's among them.
    virtual cVQMModelRegEffects& BarrelEffects() { return mBarrelEffects; }
    // The models a save placed, or else auxiliary models 1 and 2.
    void TakeTurretAndBarrel();
    // True when the saved places name two different models of the list
    // other than the hull.
    bool SavedPlacesUsable() const;
    // The model's place in the model list, −1 when it is not there.
    int8 PlaceInModelList(const cIQ3DModelInstanceAnimated* model) const;
    void AttachShot();
    void OrientTurretAndBarrel();

    bool InitPartGhost(tTankPart& part);
    bool ShutdownPartGhost(tTankPart& part);
    bool UpdatePartGhost(tTankPart& part);

    // The steps of a command translation.
    void StepVelocity(tAutomataStatePlayerDrive& state);
    void AimTurret(const tAutomataStatePlayerDrive& state, float dt);
    void Fire(tAutomataStatePlayerDrive& state);
    void MoveBarrel(const tAutomataStatePlayerDrive& state);
    void TuneVelocity(const tAutomataStatePlayerDrive& state);
    void SoundTurretAndBarrel(float turretBefore, float barrelBefore, float dt);
    void FillGauges(tAutomataStatePlayerDrive& state) const;
    // Turns the hull about its up axis by the angle where it stands.
    void TurnInPlace(tAutomataStatePlayerDrive& state, float angle);

    // The timers of the turret and barrel sounds, shared by all tanks.
    static float sfTimeSinceLastTurretSoundEvent;
    static float sfTimeSinceLastBarrelSoundEvent;

    tTankPart mTurret{kTurretGhostModel, kTurretGhostHeightsBack};
    tTankPart mBarrel{kBarrelGhostModel, kBarrelGhostHeightsBack};
    // Set by the first command translation: from then on the turret and the
    // barrel are turned as aimed.
    bool mbAiming = false;
    float mfMouseX = 0.0f;
    float mfMouseY = 0.0f;
    float mfTurretAngle = 0.0f;
    float mfBarrelAngle = kStartBarrelAngle;
    float mfBarrelVelocity = kStartVelocity;
    cJXAutoRefCount<cIVQMVisualEffect> mpShotEffect;
    cVQMModelRegEffects mBarrelEffects;
};
