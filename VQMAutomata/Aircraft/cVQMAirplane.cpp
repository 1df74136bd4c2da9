/*
 * Sets an airplane up from its tuning tables and carries it through each animation tick. Init
 * loads the tuning, measures the climb, descent and turn figures, settles the home position and
 * fetches the effects. DoAnimationTick turns the elapsed milliseconds into flight seconds, lets
 * the autopilot set the controls and then has the physics act on them, unless player drive is the
 * current behavior. The heading is derived from the facing vector mOrientation, so code that
 * changes the facing directly has to derive the heading again.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

const char* const cVQMAirplane::kSkywritingEffectName[kSkywritingColorCount] = {
    "skywritingwhite", "skywritingyellow", "skywritinggreen",
    "skywritingblue",  "skywritingpurple", "skywritingred"};

namespace
{
constexpr float kPi = 3.14159265f;
// The disaster pace is the third of the tuning's speed modifiers.
constexpr int kDisasterSpeedModifier = 2;

// A tuning value the flight model can use: zero and values that are not
// numbers keep the default.
float TuningOr(float value, float fallback)
{
    return value != 0.0f && std::isfinite(value) ? value : fallback;
}

// A pilot rate from the player-drive table is given in hundredths; zero and
// values that are not numbers keep the current rate.
void ApplyPilotRate(float& rate, float value)
{
    // A table value of 40 becomes a rate of 0.4.
    if (value != 0.0f && std::isfinite(value))
        rate = value * 0.01f;
}

} // namespace

cVQMAirplane::cVQMAirplane(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMAircraft(manager, modelKey)
{
    // The facing is set without SetOrientation, yet mfHeading still agrees with it: facing along
    // +z is heading 0, the member's initial value.
    mOrientation = kModelFacing;
}

cVQMAirplane::~cVQMAirplane() = default;

bool cVQMAirplane::Init()
{
    if (IsInitialized())
        return true;
    cVQMAircraft::Init();
    StopNamedEffects("jetbomb", cIVQMVisualEffect::kTransitionHard);
    LoadPlayerDriveParameters();
    LoadDriveParameters();
    MeasurePerformance();
    // A known home wins over the current position, so the airplane starts there. Otherwise the
    // place where it stands becomes its home.
    if (mbHomeKnown)
        mPosition = mHome;
    else
        mHome = mPosition;

    mpPropStillEffect = FindRegEffect("fx_00_planepropstill");
    if (!mpPropStillEffect)
        mpPropStillEffect = FindRegEffect("fx_00_fireplanepropstill");
    mpPropSpinEffect = FindRegEffect("fx_00_planeprop");
    if (!mpPropSpinEffect)
        mpPropSpinEffect = FindRegEffect("fx_00_fireplaneprop");

    if (IsSkywriter())
    {
        miSkywritingColor = 0;
        // Entry 0 has to match the color index set just above, or the effect shown and
        // miSkywritingColor would disagree.
        mpDropEffect = CreateEffect(kSkywritingEffectName[0]);
    }
    else
        mpDropEffect = FindRegEffect("fx_00_waterdrop");
    mpIndicatorEffect = CreateEffect("aircraftindicate");
    // The fire search has no filter until the city keeps burning
    // occupants; it then finds no fire.
    mpActiveFireFilter = nullptr;
    return true;
}

void cVQMAirplane::MeasurePerformance()
{
    // The measurement turns the airplane to the model's own facing and puts it in the flying
    // state, so the real facing is kept here and put back at the end. The state is not kept: the
    // airplane comes out parked, whatever it was before.
    const cQ3DVector3 facing = mOrientation;
    meState = kFlying;
    const float flying[3] = {kModelFacing.x, kModelFacing.y, kModelFacing.z};
    SetOrientation(flying);
    mfClimbSlope = CalculateClimbSlope();
    mfDescentSlope = CalculateDescentSlope();
    mfTurnRate = CalculateTurnRate();
    meState = kParked;
    const float remembered[3] = {facing.x, facing.y, facing.z};
    SetOrientation(remembered);
    // Tuning that breaks the flight model leaves the attitude level.
    if (!std::isfinite(mfPitch) || !std::isfinite(mfRoll))
        mfPitch = mfRoll = 0.0f;
}

bool cVQMAirplane::Shutdown()
{
    mpActiveFireFilter = nullptr;
    ReleaseEffects();
    return cVQMAircraft::Shutdown();
}

void cVQMAirplane::ReleaseEffects()
{
    // The loop runs over the addresses of the members, so that the assignment clears the members
    // themselves and not copies. Effects that were not found are null and are skipped, which also
    // makes a second call harmless.
    for (auto* effect : {&mpPropSpinEffect, &mpPropStillEffect, &mpDropEffect, &mpIndicatorEffect})
    {
        if (*effect)
            (*effect)->Stop(cIVQMVisualEffect::kTransitionHard);
        *effect = nullptr;
    }
}

void cVQMAirplane::SetOrientation(const float* direction)
{
    cVQMAircraft::SetOrientation(direction);
    SetHeadingFromFacing();
}

// A heading h turns the level forward axis into (-sin h, 0, cos h).
void cVQMAirplane::SetHeadingFromFacing()
{
    const float level = std::hypot(mOrientation.x, mOrientation.z);
    // A facing straight up or down has no level part to take a heading from, so the last heading
    // stays. The negated test also turns away a length that is not a number.
    if (!(level > 0.0f))
        return;
    // Within about 0.8 degrees of straight ahead or straight back the heading snaps to 0 or pi. A
    // facing of (1, 0, 0) has cosine 0 and gets atan2(-1, 0), a heading of -pi/2.
    const float cosine = mOrientation.z / level;
    if (cosine >= 0.9999f)
        mfHeading = 0.0f;
    else if (cosine <= -0.9999f)
        mfHeading = kPi;
    else
        mfHeading = std::atan2(-mOrientation.x, mOrientation.z);
}

void cVQMAirplane::SetDispatchState(cIVQMDispatchManager::tDispatchState state)
{
    // The autopilot sets the same state again on every tick of a water drop. Without this test the
    // callback targets would get a message each time.
    if (state == mDispatchState)
        return;
    mDispatchState = state;
    SendCallbackMessage(kEventDispatchStateChanged, uint32(state));
}

bool cVQMAirplane::DoMessage(cIHBMessage2*)
{
    return true;
}

float cVQMAirplane::FlightSeconds(float ms)
{
    float dt = ms * 0.001f;
    if (!IsPlayerDriven())
    {
        cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
        if (disasters && disasters->IsADisasterOngoing())
            dt *= cVQMAutomataManager::sTuningParams.mfSpeedModifiers[kDisasterSpeedModifier];
        else
            dt *= cVQMAutomataManager::sfSimSpeedModifier;
    }
    // The limit comes after the speed modifier: a 100 ms tick at a modifier of 3 would be 0.3 s
    // and is cut to 0.2 s.
    return std::min(dt, kMaxStepSeconds);
}

bool cVQMAirplane::DoAnimationTick(uint32, float ms)
{
    const float dt = FlightSeconds(ms);
    // The timer runs down before AI_PursueGoal looks at it, so a drop that ends in this tick is
    // also finished in this tick.
    if (mfDropTimer > 0.0f)
        mfDropTimer -= dt;
    UpdateOpacity(ms);
    UpdateAnimation(ms);
    DoStateTick(ms);
    EnableActiveSound(mControls.throttle > 0.0f && meState != kRolling);
    UpdateActiveSound(ms);
    // The autopilot comes before the physics so that the controls it writes take effect in the
    // same tick.
    if (GetBehavior() != tAutomataState::kTypePlayerDrive)
    {
        AI_PursueGoal(dt);
        UpdatePhysics(dt);
        UpdateLighting();
        UpdateEffects();
        FinishMove(true, true);
    }
    // This ends a drop that is not run by the autopilot's drop goal, and it must stay behind
    // AI_PursueGoal. If the flag were cleared first, the drop goal would find no drop under way,
    // start another and use up a second load.
    if (mbDropping && mfDropTimer <= 0.0f && IsWaterBomber())
        mbDropping = false;
    UpdateGhostModel();
    return true;
}

bool cVQMAirplane::IsPlayerDriven()
{
    return FindState(tAutomataState::kTypePlayerDrive) != nullptr;
}

bool cVQMAirplane::IsSkywriter() const
{
    const cVQMOccupantGroupTemplate* group = GetAutomataGroup();
    // Without a group template the airplane's own group number is compared instead.
    return group ? group->IsOccupantGroup(kSkywritingGroup) : GetAutomataGroupID() == kSkywritingGroup;
}

bool cVQMAirplane::IsWaterBomber() const
{
    const cVQMOccupantGroupTemplate* group = GetAutomataGroup();
    return group ? group->IsOccupantGroup(kWaterBomberGroup) : GetAutomataGroupID() == kWaterBomberGroup;
}

float cVQMAirplane::Floor()
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    const float ground = terrain ? terrain->MaxHeight() : 0.0f;
    // One height serves the whole city, not the ground below the airplane. A missing effects
    // manager leaves the terrain's height, and a missing terrain counts as 0.
    return effects ? std::max(ground, effects->GetTallestBuildingAltitude()) : ground;
}

void cVQMAirplane::LoadDriveParameters()
{
    const tAutomataDriveParams* record = FirstDriveParams();
    const FlightParams defaults;
    auto slot = [record](uint32 index, float fallback)
    { return record ? TuningOr(record->mSlots[index], fallback) : fallback; };
    using Slot = tAutomataDriveParams;
    FlightParams& f = mFlight;
    f.mass = slot(Slot::kAirplaneMass, defaults.mass);
    f.wingArea = slot(Slot::kAirplaneWingArea, defaults.wingArea);
    // The speeds are scaled by 1000 before the test, and the default is not scaled: a slot of 0.03
    // gives 30, while a slot of 0 gives the default 25.
    f.takeOffSpeed =
        record ? TuningOr(record->mSlots[Slot::kAirplaneTakeOffSpeed] * 1000.0f, defaults.takeOffSpeed)
               : defaults.takeOffSpeed;
    f.maxSpeed = record ? TuningOr(record->mSlots[Slot::kAirplaneMaxSpeed] * 1000.0f, defaults.maxSpeed)
                        : defaults.maxSpeed;
    f.elevatorMax = slot(Slot::kAirplaneElevatorMax, defaults.elevatorMax);
    f.aileronMax = slot(Slot::kAirplaneAileronMax, defaults.aileronMax);
    f.rudderMax = slot(Slot::kAirplaneRudderMax, defaults.rudderMax);
    f.throttleMax = slot(Slot::kAirplaneThrottleMax, defaults.throttleMax);
    f.flapsMax = slot(Slot::kAirplaneFlapsMax, defaults.flapsMax);
    // The fallback rates are shares of the limits loaded above, so the limits have to come first.
    // An elevator limit of 0.4 without a rate of its own gives 0.1 per second; a rudder limit of
    // 0.6 gives 0.05.
    f.elevatorChangeRate = slot(Slot::kAirplaneElevatorChangeRate, f.elevatorMax * 0.25f);
    f.aileronChangeRate = slot(Slot::kAirplaneAileronChangeRate, f.aileronMax * 0.5f);
    f.rudderChangeRate = slot(Slot::kAirplaneRudderChangeRate, f.rudderMax / 12.0f);
    f.throttleChangeRate = slot(Slot::kAirplaneThrottleChangeRate, f.throttleMax);
    f.flapsChangeRate = slot(Slot::kAirplaneFlapsChangeRate, f.flapsMax / 10.0f);
    f.stallAngle = slot(Slot::kAirplaneStallAngle, defaults.stallAngle);
    f.liftFactorLevelFlight = slot(Slot::kAirplaneLiftFactorLevelFlight, defaults.liftFactorLevelFlight);
    f.liftFactorMaxClimb = slot(Slot::kAirplaneLiftFactorMaxClimb, defaults.liftFactorMaxClimb);
    f.liftFactorFullStall = slot(Slot::kAirplaneLiftFactorFullStall, defaults.liftFactorFullStall);
}

void cVQMAirplane::LoadPlayerDriveParameters()
{
    const tAutomataPlayerDriveParams* params = FirstPlayerDriveParams();
    if (!params)
        return;
    PilotRates& r = mRates;
    ApplyPilotRate(r.accelRate, params->mAccelRate);
    ApplyPilotRate(r.minThrottle, params->mMinThrottle);
    ApplyPilotRate(r.bankRate, params->mBankRate);
    ApplyPilotRate(r.climbRate, params->mClimbRate);
    ApplyPilotRate(r.diveRate, params->mDiveRate);
    ApplyPilotRate(r.flapRateClimb, params->mFlapRateClimb);
    ApplyPilotRate(r.flapRateDive, params->mFlapRateDive);
    ApplyPilotRate(r.landingThrottle, params->mLandingThrottle);
    ApplyPilotRate(r.landingElevator, params->mLandingElevator);
    ApplyPilotRate(r.maxTrim, params->mMaxTrim);
    ApplyPilotRate(r.rudderRate, params->mRudderRate);
    ApplyPilotRate(r.trimRate, params->mTrimRate);
    mFlight.maxSpeed = TuningOr(params->mMaxSpeed * 1000.0f, mFlight.maxSpeed);
}
