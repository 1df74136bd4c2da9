/*
 * Moves a boat by one time step and turns throttle into speed and back. Movement_PositionNew
 * limits turn and speed, finds the new place on a straight line or an arc, drops or holds back a
 * bad step, and then commits position and heading. After that the transform gets its lean and bow
 * pitch from the committed heading and is shown, so tilt affects the picture and not the path.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kThrottleHalfPi = std::numbers::pi_v<float> / 2.0f;
// Full forward throttle reaches this share of a quarter turn of the curve.
constexpr float kThrottleForwardShare = 0.91f;
constexpr float kThrottleTwoOverPi = 0.63662f;
// Full steering at full speed turns on this many base radii.
constexpr float kBoatTurnRadiusBase = 1.5f;
const cQ3DVector3 kBoatUp{0.0f, 1.0f, 0.0f};

// The ends of the throttle curve and of its inverse; the two low caps
// differ, and each function keeps its own.
struct ThrottleCurveCaps
{
    // xMinRangeCap is the reverse counterpart of the 0.91 share. The y caps are the curve's values
    // at its two ends: about 7.03 forward, and in reverse -0.62 for the acceleration and -0.87 for
    // the inverse.
    float xMinRangeCap;
    float yMaxRangeCap;
    float yMinRangeCap;
};

const ThrottleCurveCaps& AccelerationCaps()
{
    static const ThrottleCurveCaps sCaps{-0.455f, std::tan(kThrottleForwardShare * kThrottleHalfPi),
                                         std::atan(-0.455f * kThrottleHalfPi)};
    return sCaps;
}

const ThrottleCurveCaps& InverseCaps()
{
    static const ThrottleCurveCaps sCaps{-0.455f, std::tan(kThrottleForwardShare * kThrottleHalfPi),
                                         std::tan(-0.455f * kThrottleHalfPi)};
    return sCaps;
}
} // namespace

void cVQMWatercraft::Movement_PositionNew(const float& step)
{
    cQ3DTransform transform;
    GetTransform(transform);
    const cQ3DTransform unmoved = transform;
    mTurn = std::clamp(mTurn, mMinTurn, mMaxTurn);
    mSpeed = std::clamp(mSpeed, mMinSpeed, mMaxSpeed);
    cQ3DVector3 position = mPosition;
    cQ3DVector3 heading = mHeading;
    const bool turning = mTurn != 0.0f && mSpeed != 0.0f;
    if (turning)
    {
        cQ3DTransform rotation;
        Movement_PositionTurning(step, transform, position, rotation);
        heading = nBoatGeometry::Normalized(rotation.rotation * mHeading);
    }
    else if (mSpeed != 0.0f)
        Movement_PositionStraight(step, transform, position);
    // Tuning that breaks the motion must not carry the boat to no place: a
    // step that is no number is dropped and the boat stops, and none takes
    // it further than the city's edge, where it leaves the city.
    if (!nBoatGeometry::IsFinite(position) || !nBoatGeometry::IsFinite(heading))
    {
        transform = unmoved;
        position = mPosition;
        heading = mHeading;
        // With both at zero, Movement_Rotation is skipped below and the restored transform is
        // shown as it was.
        mSpeed = mTurn = 0.0f;
    }
    else if (HoldWithinCity(position))
        transform.translation = position;
    if (turning)
    {
        mPreviousHeading = mHeading;
        mHeading = heading;
    }
    mPreviousPosition = mPosition;
    mPosition = position;
    if (mSpeed != 0.0f || mTurn != 0.0f)
        Movement_Rotation(transform);
    ShowBoatTransform(transform);
}

bool cVQMWatercraft::HoldWithinCity(cQ3DVector3& position)
{
    const cIVQMCity* city = WL::City();
    if (!city)
        return false;
    // The ground of the cells the boat is bounded by.
    const float sizeX = float(city->CellCountX()) * city->CellWidthX();
    const float sizeZ = float(city->CellCountZ()) * city->CellWidthZ();
    // With 256 cells 16 wide the bounds are 0 and 4096: an x of 4100 becomes 4096 and the result
    // is true. Height is left alone.
    const cQ3DVector3 held{std::clamp(position.x, 0.0f, sizeX), position.y,
                           std::clamp(position.z, 0.0f, sizeZ)};
    const bool moved = held.x != position.x || held.z != position.z;
    position = held;
    return moved;
}

void cVQMWatercraft::ShowBoatTransform(const cQ3DTransform& transform)
{
    SetTransform(transform);
    // The boat's own mPosition hides the base member of the same name, so both are kept alike. The
    // caller has to set mPosition and mHeading first.
    cVQMAutomaton::mPosition = mPosition;
    mOrientation = mHeading;
    FinishMove(true, true);
    UpdateEffects();
    UpdateLighting();
}

void cVQMWatercraft::Movement_PositionStraight(float step, cQ3DTransform& transform, cQ3DVector3& position)
{
    const cQ3DVector3 ahead = nBoatGeometry::Normalized({mHeading.x, 0.0f, mHeading.z});
    // Flattened so that travel stays level. A step of 0.5 at speed 10 and modifier 1 moves 5, and
    // a negative speed moves backwards.
    position = mPosition + ahead * (step * mSpeed * mSpeedModifier);
    transform.translation = position;
    transform.partMask |= cQ3DTransform::kTranslation;
}

void cVQMWatercraft::Movement_PositionTurning(float step, cQ3DTransform& transform, cQ3DVector3& position,
                                              cQ3DTransform& rotation)
{
    const cQ3DVector3 h = mHeading;
    const float arc = step * mSpeed * mSpeedModifier;
    const bool forward = mSpeed > 0.0f;
    const float speedShare = forward ? mSpeed / mMaxSpeed : std::fabs(mSpeed) / std::fabs(mMinSpeed);
    const float turnShare = forward ? std::fabs(mTurn) / mMaxTurn : std::fabs(mTurn) / std::fabs(mMinTurn);
    // Speed widens the turn and steering tightens it: full speed with full turn gives 1.5 base
    // radii, half speed with full turn 1.0, and full speed with hardly any turn nearly 2.5.
    const float radius = (forward ? mBaseForwardTurnRadius : mBaseBackwardTurnRadius) *
                         (kBoatTurnRadiusBase + speedShare - turnShare);
    const cQ3DVector3 side =
        nBoatGeometry::Normalized(mTurn > 0.0f ? cQ3DVector3{h.z, 0.0f, -h.x} : cQ3DVector3{-h.z, 0.0f, h.x});
    const cQ3DVector3 centre{mPosition.x + side.x * radius, SeaLevel(), mPosition.z + side.z * radius};
    const cQ3DVector3 spoke = nBoatGeometry::Normalized(mPosition - centre);
    // Arc over radius is the angle in radians: 5 along a radius of 20 gives 0.25. Reverse makes
    // the arc negative and so swings the other way.
    const float angle = mTurn > 0.0f ? arc / radius : -arc / radius;
    rotation.Rotate(kBoatUp, angle);
    position = centre + nBoatGeometry::Normalized(rotation.rotation * spoke) * radius;
    transform.translation = position;
    transform.partMask |= cQ3DTransform::kTranslation;
}

void cVQMWatercraft::Movement_Pitch(cQ3DTransform& transform)
{
    if (mSpeed <= 0.0f)
        return;
    // A sideways lean about the heading: at half speed with turn 0.4 and modifier 0.5 it is 0.1,
    // before the limit.
    const float lean = std::clamp((mSpeed / mMaxSpeed) * mTurn * mSideMotionPitchModifier,
                                  -mSideMotionPitchMaxAngle, mSideMotionPitchMaxAngle);
    // The old rotation is discarded, so leans do not add up from step to step.
    transform.rotation = cQ3DMatrix3::Identity();
    transform.Rotate(nBoatGeometry::Normalized(mHeading), -lean);
}

void cVQMWatercraft::Movement_Rotation(cQ3DTransform& transform)
{
    if (mSpeed == 0.0f)
        return;
    // Has to come first, since the up vector below is taken from the rotation it leaves.
    Movement_Pitch(transform);
    const float wanted = mForwardMotionPitchModifier * mSpeed;
    const float pitch = wanted < 0.0f ? 0.0f : std::min(mForwardMotionPitchMaxAngle, wanted);
    const cQ3DVector3 h = mHeading;
    const cQ3DVector3 bow =
        nBoatGeometry::RotateAbout(h, nBoatGeometry::Normalized({-h.z, 0.0f, h.x}), pitch);
    const cQ3DVector3 up = nBoatGeometry::Normalized(transform.rotation.GetColumn(1) * transform.scale);
    transform.rotation = nBoatGeometry::BasisFromForwardAndUp(bow, up);
    transform.partMask |= cQ3DTransform::kRotation;
    // The lift goes into the transform and not into mPosition. The next moving step writes the
    // translation afresh, so it does not build up.
    transform.translation.y += mForwardMotionPitchMaxAngle * 0.5f;
}

float cVQMWatercraft::AccelerationFunction(const float& throttle) const
{
    const ThrottleCurveCaps& caps = AccelerationCaps();
    const float x = std::clamp(throttle, mMinAcceleration, mMaxAcceleration);
    // Half forward throttle gives u = 0.5 * 0.91 * pi / 2, about 0.715; in forward mode its tan is
    // 0.868, and 0.868 / 7.03 makes about 12 percent of mMaxSpeed.
    const float u = x > 0.0f ? x / mMaxAcceleration * kThrottleForwardShare * kThrottleHalfPi
                             : x / mMinAcceleration * caps.xMinRangeCap * kThrottleHalfPi;
    // Forward throttle starts slowly; reverse bites at once.
    const float y = mThrottleMode == kThrottleForward ? std::tan(u) : std::atan(u);
    const float speed = y > 0.0f ? y * mMaxSpeed / caps.yMaxRangeCap : y * mMinSpeed / caps.yMinRangeCap;
    // mThrottleMode picks the curve, not the sign of u: full reverse throttle in forward mode
    // yields tan(-0.715) = -0.868, or 1.4 times mMinSpeed, which this limit cuts back.
    return std::clamp(speed, mMinSpeed, mMaxSpeed);
}

float cVQMWatercraft::AccelerationFunctionInverse(const float& speed) const
{
    const ThrottleCurveCaps& caps = InverseCaps();
    const float v = std::clamp(speed, mMinSpeed, mMaxSpeed);
    const bool forward = v > 0.0f;
    // Runs the forward curve backwards: 12.35 percent of mMaxSpeed times 7.03 is 0.868, atan gives
    // 0.715, times 2 / pi is 0.455, and over 0.91 that is half of mMaxAcceleration.
    const float w =
        std::atan((forward ? caps.yMaxRangeCap : caps.yMinRangeCap) * v / (forward ? mMaxSpeed : mMinSpeed)) *
        kThrottleTwoOverPi;
    const float x =
        w > 0.0f ? w * mMaxAcceleration / kThrottleForwardShare : w * mMinAcceleration / caps.xMinRangeCap;
    return std::clamp(x, mMinAcceleration, mMaxAcceleration);
}
