/*
 * Builds a tank's turret and barrel, keeps them turned with the hull and fires the shot. Init
 * takes both models, from the places Read kept or loaded anew, then ties the shot effect to the
 * barrel and sets up the ghosts. Each animation tick runs the vehicle's first, turns both parts by
 * the current angles once aiming has begun, and refreshes effects and ghosts. Write stores places
 * in the model list, not models, so Read has to come before Init for them to be used.
 */
#include "VQMAutomata/Vehicles/cVQMTank.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shorter than this, the hull's up leaves no axis to turn about.
constexpr float kShortestAxis = 1e-6f;

cQ3DVector3 TranslationOf(cIQ3DModelInstanceAnimated& model)
{
    cQ3DTransform transform;
    model.GetTransform(transform);
    return transform.translation;
}
} // namespace

bool cVQMTank::Init()
{
    // A repeated call must not reset the angles or attach the shot a second time.
    if (IsInitialized())
        return true;
    cVQMVehicle::Init();
    // Comes before AttachShot, which needs the barrel model taken here.
    TakeTurretAndBarrel();
    mfTurretAngle = 0.0f;
    mfBarrelAngle = kStartBarrelAngle;
    mfBarrelVelocity = kStartVelocity;
    mbAiming = false;
    AttachShot();
    InitTurretGhostModel();
    InitBarrelGhostModel();
    return true;
}

void cVQMTank::TakeTurretAndBarrel()
{
    // Both places must be set. If only one is, the save counts as having none and both models are
    // loaded anew.
    const bool placesSaved = mTurret.savedIndex != kNoSavedModel && mBarrel.savedIndex != kNoSavedModel;
    if (mbLoadedFromSave && placesSaved)
    {
        // Places that do not name two models besides the hull leave the
        // tank without either rather than with a wrong one.
        mTurret.model = nullptr;
        mBarrel.model = nullptr;
        if (SavedPlacesUsable())
        {
            mTurret.model = mModels[size_t(mTurret.savedIndex)];
            mBarrel.model = mModels[size_t(mBarrel.savedIndex)];
        }
        return;
    }
    LoadAuxiliaryModel(kAuxiliaryModel1,
                       reinterpret_cast<cIQ3DModelInstanceAnimated**>(mTurret.model.AsPPVoidParam()));
    LoadAuxiliaryModel(kAuxiliaryModel2,
                       reinterpret_cast<cIQ3DModelInstanceAnimated**>(mBarrel.model.AsPPVoidParam()));
}

bool cVQMTank::SavedPlacesUsable() const
{
    const int turret = mTurret.savedIndex;
    const int barrel = mBarrel.savedIndex;
    const int count = int(mModels.size());
    // Place 0 is the hull's, and the test against it also throws out the unset −1. With three
    // models in the list, 1 and 2 pass, while 1 and 1, 0 and 2, or 2 and 3 do not.
    return turret > 0 && barrel > 0 && turret != barrel && turret < count && barrel < count;
}

int8 cVQMTank::PlaceInModelList(const cIQ3DModelInstanceAnimated* model) const
{
    if (!model)
        return kNoSavedModel;
    // A place is saved as an int8, which holds no more than 127; a model further along counts as
    // not in the list.
    constexpr size_t kHighestPlace = 127;
    for (size_t index = 0; index < mModels.size() && index <= kHighestPlace; ++index)
        if (mModels[index] == model)
            return int8(index);
    return kNoSavedModel;
}

void cVQMTank::AttachShot()
{
    cVQMModelRegEffects& effects = BarrelEffects();
    effects.SetModel(mBarrel.model);
    // Stays null when there is no barrel, which is why the code that uses the effect tests it
    // first.
    mpShotEffect = nullptr;
    if (mBarrel.model)
        mpShotEffect = effects.AddRegEffect(cJXString(kShotRegPoint), cJXString(kShotEffectName));
    effects.Update();
}

bool cVQMTank::Shutdown()
{
    // Takes down only what Init set up, and does so before the vehicle's own Shutdown, which runs
    // either way.
    if (IsInitialized())
    {
        mTurret.model = nullptr;
        mBarrel.model = nullptr;
        if (mpShotEffect)
            mpShotEffect->Stop(cIVQMVisualEffect::kTransitionHard);
        mpShotEffect = nullptr;
        BarrelEffects().Shutdown();
    }
    return cVQMVehicle::Shutdown();
}

bool cVQMTank::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!cVQMVehicle::Write(stream))
        return false;
    // The places are looked up at each save, because savedIndex holds only what the last Read
    // found and the list may have changed since.
    stream.SetSint8(PlaceInModelList(mTurret.model));
    stream.SetSint8(PlaceInModelList(mBarrel.model));
    return !stream.GetError();
}

bool cVQMTank::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion || !cVQMVehicle::Read(stream))
        return false;
    int8 turret = kNoSavedModel;
    int8 barrel = kNoSavedModel;
    if (version >= kFirstVersionWithModelIndices)
    {
        stream.GetSint8(turret);
        stream.GetSint8(barrel);
    }
    // Checked before either place is stored, so a stream that ends between the two bytes cannot
    // leave one new place beside an old one.
    if (stream.GetError())
        return false;
    mTurret.savedIndex = turret;
    mBarrel.savedIndex = barrel;
    return true;
}

const cJXString& cVQMTank::GetDebugExtraText() const
{
    const bool firing = mpShotEffect && mpShotEffect->IsStarted();
    // The text is a member rewritten by each call, so a reference returned earlier shows the
    // newest text too.
    mDebugExtraText.Sprintf(
        "Firing: %d, Mouse(%3.0f,%3.0f), Orientation<%3.2f,%3.2f,%3.2f>, TurretAngle %3.2f, "
        "BarrelAngle %3.2f, BarrelVelocity %3.2f",
        int(firing), double(mfMouseX), double(mfMouseY), double(mOrientation.x), double(mOrientation.y),
        double(mOrientation.z), double(mfTurretAngle), double(mfBarrelAngle), double(mfBarrelVelocity));
    return mDebugExtraText;
}

bool cVQMTank::HandleEnterState(tAutomataState* state)
{
    const bool handled = cVQMVehicle::HandleEnterState(state);
    auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(state, tAutomataState::kTypePlayerDrive);
    if (!drive)
        return handled;
    // Each gauge is given its lowest, highest and present value, in that order.
    drive->gauges[kBarrelGauge] = {0.0f, kMaxBarrelAngle, mfBarrelAngle};
    // The turret's gauge runs against its angle: a quarter turn, π/2, shows as 3π/2.
    drive->gauges[kTurretGauge] = {0.0f, kTwoPi, kTwoPi - mfTurretAngle};
    drive->gauges[kVelocityGauge] = {kMinVelocity, kMaxVelocity, mfBarrelVelocity};
    drive->repeatLimit[kCommandFire] = kShotLimit;
    // Entering the state clears the count, so each drive begins with the full kShotLimit.
    drive->repeatCount[kCommandFire] = 0;
    drive->repeatDelay[kCommandFire] = kRearmMs;
    drive->cursorID = kAimingCursor;
    return handled;
}

cQ3DVector3 cVQMTank::HullUp(const cQ3DVector3& facing)
{
    // This is the world's up less its part along the facing, which for a unit facing is (−x·y, 1 −
    // y², −y·z), with 1 − y² written as x² + z². A facing of (0, 0.6, 0.8) gives (0, 0.64, −0.48),
    // whose length is 0.8, so a steeper facing gives a shorter result.
    return {-facing.x * facing.y, facing.x * facing.x + facing.z * facing.z, -facing.y * facing.z};
}

cQ3DVector3 cVQMTank::HullAxis(const cQ3DVector3& facing)
{
    const cQ3DVector3 up = HullUp(facing);
    const float length = up.GetLength();
    return length > kShortestAxis ? up * (1.0f / length) : cQ3DVector3{0.0f, 1.0f, 0.0f};
}

cQ3DVector3 cVQMTank::Rotated(const cQ3DVector3& forward, const cQ3DVector3& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rodrigues' rotation formula, which holds only for an axis of unit length; that is why
    // HullAxis is used for turning and not the shorter HullUp. The last term keeps the part along
    // the axis, which a turn leaves alone.
    return forward * c + axis.cross(forward) * s + axis * (axis.dot(forward) * (1.0f - c));
}

// The alive answer is the vehicle's: a tank that has to go still goes.
bool cVQMTank::DoAnimationTick(uint32 tickCount, float dt)
{
    const bool alive = cVQMVehicle::DoAnimationTick(tickCount, dt);
    // OrientTurretAndBarrel uses both models without testing them, so both are tested here.
    if (mbAiming && mTurret.model && mBarrel.model)
        OrientTurretAndBarrel();
    BarrelEffects().Update();
    UpdateTurretGhostModel();
    UpdateBarrelGhostModel();
    return alive;
}

void cVQMTank::OrientTurretAndBarrel()
{
    const cQ3DVector3& facing = mOrientation;
    const cQ3DVector3 up = HullUp(facing);
    const cQ3DVector3 axis = HullAxis(facing);
    // Horizontal, across the hull: pitching about it raises the forward.
    const cQ3DVector3 side = facing.cross(axis);
    // The turret takes half the barrel's pitch: at a barrel angle of 0.4 it tips by 0.2. The pitch
    // has to come before the turn, because side lies across the unturned hull; after a quarter
    // turn the forward would lie along side and pitching about it would raise nothing.
    const cQ3DVector3 turret = Rotated(Rotated(facing, side, mfBarrelAngle * 0.5f), axis, mfTurretAngle);
    const cQ3DVector3 barrel = Rotated(Rotated(facing, side, mfBarrelAngle), axis, mfTurretAngle);
    mTurret.model->SetOrientation(turret, up);
    mBarrel.model->SetOrientation(barrel, up);
}

void cVQMTank::Fire(tAutomataStatePlayerDrive& state)
{
    // The shot is spent before the effect is looked at, so it counts and the wait to re-arm begins
    // even when there is no effect to start.
    state.repeatTimer[kCommandFire] = 0.0f;
    state.available[kCommandFire] = false;
    ++state.repeatCount[kCommandFire];
    // Needs a barrel model. The effects are brought to the barrel's present position before the
    // shot is started.
    BarrelEffects().Update(TranslationOf(*mBarrel.model), mOrientation, GetActualSpeed());
    if (!mpShotEffect)
        return;
    const cQ3DVector3 velocity = mOrientation * GetCurrentSpeed();
    mpShotEffect->SetVectorParams(kShotVelocityParam, &velocity, 1);
    // The scale brings the velocity range of 30 to 100 down to 0.3 to 1; the starting 65 is handed
    // over as 0.65.
    const float muzzle = mfBarrelVelocity * kShotMuzzleScale;
    mpShotEffect->SetFloatParams(kShotMuzzleParam, &muzzle, 1);
    mpShotEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}

bool cVQMTank::ShutdownGhostModel()
{
    cVQMVehicle::ShutdownGhostModel();
    ShutdownTurretGhostModel();
    ShutdownBarrelGhostModel();
    return true;
}

bool cVQMTank::InitPartGhost(tTankPart& part)
{
    return !IsOccupantGroup(kNoGhostGroup) && InitGhostOf(part.ghost, part.ghostModelIndex);
}

bool cVQMTank::ShutdownPartGhost(tTankPart& part)
{
    part.ghost.Remove();
    return true;
}

bool cVQMTank::UpdatePartGhost(tTankPart& part)
{
    // The group is asked about at every update, so a tank that joins it after its ghosts were set
    // up loses them here.
    if (IsOccupantGroup(kNoGhostGroup))
        return ShutdownPartGhost(part);
    return UpdateGhostOf(part.ghost, part.ghostModelIndex, part.heightsBack);
}

// Init, the animation tick and ShutdownGhostModel reach the ghosts through these virtual methods,
// one set for each part, so a derived tank can change the turret's ghost without touching the
// barrel's.
bool cVQMTank::InitTurretGhostModel()
{
    return InitPartGhost(mTurret);
}

bool cVQMTank::ShutdownTurretGhostModel()
{
    return ShutdownPartGhost(mTurret);
}

bool cVQMTank::UpdateTurretGhostModel()
{
    return UpdatePartGhost(mTurret);
}

bool cVQMTank::InitBarrelGhostModel()
{
    return InitPartGhost(mBarrel);
}

bool cVQMTank::ShutdownBarrelGhostModel()
{
    return ShutdownPartGhost(mBarrel);
}

bool cVQMTank::UpdateBarrelGhostModel()
{
    return UpdatePartGhost(mBarrel);
}
