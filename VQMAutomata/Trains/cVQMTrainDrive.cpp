/*
 * Runs a train under player control. Held commands build up a throttle, the throttle shifts a
 * target speed, and the real speed follows that target before the train moves along its path in
 * substeps. At top speed a millisecond counter starts that drives the wobble, the shaking and the
 * timed derailment, and braking clears it. When a path runs out in the middle of a move, the next
 * one is chosen at once, and a train that finds none is removed. A tap can also throw a junction
 * ahead, which happens before the move so that the new setting already counts.
 */
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr uint32 kCommandAccelerate = 0;
constexpr uint32 kCommandBrake = 1;
constexpr uint32 kCommandThrowJunction = 9;
constexpr uint32 kMaxSubsteps = 6;
constexpr float kFullThrottleShare = 0.9f;
constexpr float kDialBounceShare = 0.1f;
// The bend test: below this cosine between engine and test car the
// train may leave the rails, with this chance a frame.
constexpr float kDerailBendCos = 0.05f;
constexpr double kDerailBendChance = 0.1;
constexpr size_t kDerailTestCarIndex = 4;
constexpr uint32 kEventDerailed = 11;
constexpr float kJunctionStartRadius = 4.0f;
constexpr float kPresetJunctionReach = 2.0f;
constexpr float kNextPathStartRadius = 0.5f;
constexpr float kDriveTinyHeading = 0.00001f;

float ClampTarget(float target, float maxSpeed)
{
    return std::min(std::max(target, 0.0f), maxSpeed);
}

// Edges are numbered 0 to 3 around a piece, and the opposite edge is two further on: leaving by
// edge 3 means entering the next piece by edge 1.
uint8 EntryAcross(uint8 exit)
{
    return uint8((exit + 2) % 4);
}
} // namespace

tAutomataPlayerDriveParams* cVQMTrain::TrainDriveParams() const
{
    return PlayerDriveParams();
}

bool cVQMTrain::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    cVQMAutomaton::TranslatePlayerDriveCommands(state, dt);
    const tAutomataPlayerDriveParams* params = TrainDriveParams();
    if (!params)
        return false;
    const float seconds = dt / 1000.0f;
    // A hold time of zero or more counts as held, and accelerating wins over braking. The throttle
    // grows from frame to frame while a command is held and drops to zero as soon as both are let
    // go.
    if (state->holdTime[kCommandAccelerate] >= 0.0f)
        state->throttle += params->mAccelPerSecond * seconds;
    else if (state->holdTime[kCommandBrake] >= 0.0f)
        state->throttle -= params->mDecelPerSecond * seconds;
    else
        state->throttle = 0.0f;
    return true;
}

float cVQMTrain::DialBounce(const tAutomataPlayerDriveParams& params)
{
    // Once per run, from the first train held at full throttle.
    static const float sfMaxDialBounce = kDialBounceShare * params.mMaxSpeed;
    return sfMaxDialBounce;
}

void cVQMTrain::FollowThrottle(tAutomataStatePlayerDrive& state, tAutomataPlayerDriveParams& params, float dt)
{
    state.driveSpeed = ClampTarget(state.driveSpeed + state.throttle * dt, params.mMaxSpeed);
    const float duration = params.mTrainDerailmentThrottleDuration;
    // The flag latches: once top speed has been reached, this branch stays in force until the
    // brake ends it, even if the speed reads lower later.
    if (GetCurrentSpeed() >= params.mMaxSpeed || mbFullThrottle)
    {
        // Braking needs a counter above zero, so it can only end full throttle that an earlier
        // frame began. With the counter cleared, the speed below starts to follow the target again
        // in this same frame.
        if (mfFullThrottleMs > 0.0f && state.holdTime[kCommandBrake] > 0.0f)
        {
            mfFullThrottleMs = 0.0f;
            mbFullThrottle = false;
            state.driveSpeed = ClampTarget(params.mMaxSpeed + state.throttle * dt, params.mMaxSpeed);
        }
        else
        {
            mfFullThrottleMs += dt;
            mbFullThrottle = true;
            // Without a derailment duration the needle holds still.
            const float bounce = duration > 0.0f ? mfFullThrottleMs / duration * DialBounce(params) : 0.0f;
            const float dance =
                bounce > 0.0f ? float(sRandom.RandomDoubleRangeUniform(-bounce, bounce)) : 0.0f;
            state.driveSpeed = kFullThrottleShare * params.mMaxSpeed + dance;
        }
    }
    else
    {
        mfFullThrottleMs = 0.0f;
        mbFullThrottle = false;
    }
    // The wobble reaches 1 at half the derailment duration and about 2 at its end. Below full
    // throttle, or without a duration, it is 0.
    SetEngineWobble(0.5f * duration > 0.0f ? mfFullThrottleMs / (0.5f * duration) : 0.0f);
    // At full throttle driveSpeed is only a needle reading of about nine tenths. Without this
    // return the train would slow down to it.
    if (mfFullThrottleMs != 0.0f)
        return;
    float speed = GetCurrentSpeed();
    // The step towards the target is bounded by the rate times dt and stops at the target, so the
    // speed cannot swing past it.
    if (state.driveSpeed > speed)
        speed = std::max(std::min(speed + params.mAccelPerSecond * dt, state.driveSpeed), 0.0f);
    else if (state.driveSpeed < speed)
        speed = std::max(speed - params.mDecelPerSecond * dt, state.driveSpeed);
    SetSpeed(speed, 0.0f);
}

bool cVQMTrain::DoPlayerDriveTick(float dt)
{
    // Taken before the base tick, so the actual speed covers all movement of this frame, whichever
    // call caused it.
    const cQ3DVector3 before = mPosition;
    const bool ticked = cVQMAutomaton::DoPlayerDriveTick(dt);
    // Fetched after the base tick, which may have changed the state stack.
    auto* state = tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), kStatePlayerDrive);
    if (ticked && state)
        if (!DrivePlayerFrame(*state, dt))
            return ticked;
    // A frame of no time leaves the actual speed as it was.
    if (dt > 0.0f)
        mfActualSpeed = (mPosition - before).GetLength() / dt;
    return ticked;
}

bool cVQMTrain::DrivePlayerFrame(tAutomataStatePlayerDrive& state, float dt)
{
    tAutomataPlayerDriveParams* params = TrainDriveParams();
    if (params)
    {
        // Damage equal to the hit points still lets the train drive; only more than that stops it,
        // and the actual speed then keeps its old value.
        if (float(state.damage) > params->mHitPoints)
            return false;
        FollowThrottle(state, *params, dt);
    }
    if (state.tapped[kCommandThrowJunction])
        ThrowJunctionAhead();
    // A failed move skips the particle and the derailment test, yet true is returned so that the
    // caller still measures the distance covered.
    if (!DrivePlayerSubsteps(state, params, dt))
        return true;
    PlaceDriveParticle(state);
    PlayerDriveCheckForDerail();
    return true;
}

// One substep for each unit of distance begun, from 1 to 6: 2.3 gives 3 and 40 gives 6. Zero,
// negative and NaN distances give 1, which keeps the division in the caller valid. The limit is
// tested before the cast, so a huge value is never converted.
uint32 cVQMTrain::PlayerDriveSubsteps(float distance)
{
    const float metres = std::ceil(distance);
    if (!(metres > 0.0f))
        return 1;
    return metres >= float(kMaxSubsteps) ? kMaxSubsteps : uint32(metres);
}

bool cVQMTrain::DrivePlayerSubsteps(tAutomataStatePlayerDrive& state, tAutomataPlayerDriveParams* params,
                                    float dt)
{
    // Copied before the loop, because FaceAlong turns the train in each substep while a branch is
    // to be chosen by the heading the frame began with.
    const cQ3DVector3 heading = mOrientation;
    const float speed = GetCurrentSpeed();
    const uint32 substeps = PlayerDriveSubsteps(speed * dt);
    const float step = dt / float(substeps) * speed;
    SetAutomataFlag(kFlagIgnorePaths, false);
    for (uint32 index = 0; index < substeps; ++index)
    {
        cQ3DVector3 front;
        // A new path is looked for only when the current one cannot hold the whole step.
        if (!InterpolateAlongPath(step, mPathPosition, front, &mPathPosIndex, mpPathPoints,
                                  &mfPathParameter) &&
            !ChooseNewPlayerDriveDestination(heading))
        {
            Remove(false);
            return false;
        }
        // A negative x marks the path position as unset, so the train starts from the first point
        // of its path.
        if (mpPathPoints && mPathPosition.x < 0.0f)
            front = mpPathPoints->front();
        // FaceAlong overwrites mPathPosition, so the old front is kept for the heading.
        const cQ3DVector3 previousFront = mPathPosition;
        FindBackPosition(front, mRearPoint, mfRadius, mPathHistory);
        cQ3DVector3 along;
        if (!HeadingFromRear(previousFront, along))
            return false;
        FaceAlong(front, along);
        // The state gets the new pose before the collision test, which is handed that state.
        // Testing in every substep keeps a fast train from passing over an obstacle between two
        // frames.
        state.backPoint = mRearPoint;
        state.heading = mPrevOrientation;
        state.previousHeading = mPrevOrientation;
        if (CollideWhileDriving(&state, params))
            break;
    }
    return true;
}

void cVQMTrain::PlaceDriveParticle(tAutomataStatePlayerDrive& state)
{
    if (state.damageEffect)
    {
        cQ3DTransform transform;
        transform.translation = mPosition;
        state.damageEffect->SetSourceTransform(transform);
    }
}

// Yields null when the map, the piece or a tile across the exit edge is missing, so results can be
// passed on to MarkTrainInCell unchecked.
cIVQMNetworkOccupant* cVQMTrain::NextPieceAcross(cIVQMNetworkOccupant* piece, uint32 key, uint32 pathType)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    tVQMTrafficTileInfo* tile =
        map && piece ? map->GetTileInfoAtNeighborEdge(piece, VQMPathKey::Exit(key), false, pathType)
                     : nullptr;
    return tile ? tile->piece : nullptr;
}

// Follows the track from the engine's piece for at most the lookahead count and stops at the first
// junction that toggles, so one tap throws no more than one.
void cVQMTrain::ThrowJunctionAhead()
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* piece = mpNetworkOccupant;
    uint32 key = mPathKey;
    for (uint32 looked = 0; map && piece && looked < GetDesiredLookaheadCount(); ++looked)
    {
        cIVQMPathInfo* paths = piece->GetPathInfo();
        const Points* points = paths ? paths->GetPath(key, nullptr) : nullptr;
        cIVQMNetworkOccupant* next = NextPieceAcross(piece, key, 0);
        cIVQMPathInfo* nextPaths = next ? next->GetPathInfo() : nullptr;
        if (!points || points->empty() || !nextPaths)
            return;
        const uint8 entry = EntryAcross(VQMPathKey::Exit(key));
        const std::vector<uint32> keys = nextPaths->GetPathsNearStartPoint(
            VQMPathKey::Type(key), points->back(), entry, VQMPathKey::kNoEdge, kJunctionStartRadius);
        if (keys.empty())
            return;
        // Several paths from this entry are not enough: the map must also hold a junction path for
        // it and accept the toggle. Otherwise the search goes on.
        if (keys.size() > 1 && map->GetTrainJunctionPath(next, entry) != 0 && map->ToggleTrainJunction(next))
        {
            StartSFX(kJunctionSwitchSound);
            return;
        }
        // Beyond a fork that did not toggle, only the first path found is followed.
        piece = next;
        key = keys.front();
    }
}

bool cVQMTrain::ChooseNewPlayerDriveDestination(const cQ3DVector3& heading)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const uint32 type = VQMPathKey::Type(mPathKey);
    cIVQMNetworkOccupant* next = NextPieceAcross(mpNetworkOccupant, mPathKey, type);
    cIVQMPathInfo* paths = next ? next->GetPathInfo() : nullptr;
    if (!map || !paths || !mpPathPoints || mpPathPoints->empty())
        return false;
    const uint8 entry = EntryAcross(VQMPathKey::Exit(mPathKey));
    const cQ3DVector3 end = mpPathPoints->back();
    // The junction setting comes first, with 0 meaning none. It is dropped if its path starts more
    // than 2 from the end of the current one, as 2.5 would, since the train would visibly jump.
    uint32 key = map->GetTrainJunctionPath(next, entry);
    const Points* points = key ? paths->GetPath(key, nullptr) : nullptr;
    if (!points || points->empty() || (points->front() - end).GetLength() > kPresetJunctionReach)
        points = nullptr;
    if (!points)
    {
        // Without a usable setting, a path leaving by the edge the train is heading for is tried,
        // and after that the best path by any exit.
        uint8 exit = VQMPathKey::kNoEdge;
        GetEdgeFromVector(next, heading, exit, true);
        const std::vector<uint32> keys =
            paths->GetPathsNearStartPoint(type, end, entry, exit, kNextPathStartRadius);
        key = keys.empty() ? 0 : keys.front();
        points = key ? paths->GetPath(key, nullptr) : nullptr;
        if (!points)
            points = paths->GetBestPath(type, entry, VQMPathKey::kNoEdge, end, &key, nullptr);
    }
    if (!points || points->empty())
        return false;
    // Keeps the piece referenced while the trip switches over and the cells are marked.
    cJXAutoRefCount<cIVQMNetworkOccupant> held(next);
    StartTrip(next, key, true);
    MarkTrainInCell(next, true);
    // The piece after the new one is marked as well, so the marking runs ahead of the engine.
    MarkTrainInCell(NextPieceAcross(next, key, type), true);
    return true;
}

void cVQMTrain::PlayerDriveCheckForDerail()
{
    if (!mbFullThrottle)
        return;
    if (!mCars.empty())
    {
        // The fifth car is compared, or the last one of a shorter train: with two cars that is
        // index 1.
        const cVQMTrainCar& test = *mCars[std::min(kDerailTestCarIndex, mCars.size() - 1)];
        cQ3DVector3 carHeading;
        const_cast<cVQMTrainCar&>(test).GetOrientation(&carHeading.x);
        const float dot =
            mOrientation.x * carHeading.x + mOrientation.y * carHeading.y + mOrientation.z * carHeading.z;
        // For unit headings a cosine under 0.05 means a bend of more than about 87 degrees between
        // engine and test car.
        if (dot < kDerailBendCos && sRandom.RandomDoubleUniform() < kDerailBendChance)
        {
            Derail();
            return;
        }
    }
    const tAutomataPlayerDriveParams* params = TrainDriveParams();
    const float duration = params ? params->mTrainDerailmentThrottleDuration : 0.0f;
    // No duration, no timed derailment.
    if (duration > 0.0f && mfFullThrottleMs != 0.0f && mfFullThrottleMs > duration)
    {
        SetEngineWobble(0.0f);
        Derail();
    }
}

void cVQMTrain::SetEngineWobble(float wobble)
{
    mfEngineWobble = wobble;
    if (cIVQMLYRAEvents* audio = WL::LYRA())
        audio->SetParamWobble(wobble);
}

void cVQMTrain::Derail()
{
    // Nothing was hit, so the train is passed as its own collision partner.
    HandleCollision(this, cQ3DVector3{});
    SetAutomataFlag(kFlagDisabled, true);
    SendCallbackMessage(tAutomataEvent(kEventDerailed), 1);
}

bool cVQMTrain::HasPlayerDriveState()
{
    return FindState(kStatePlayerDrive) != nullptr;
}

void cVQMTrain::ShakeAtFullThrottle()
{
    const tAutomataPlayerDriveParams* params = TrainDriveParams();
    if (!params || mfFullThrottleMs == 0.0f || !HasPlayerDriveState())
        return;
    const float duration = params->mTrainDerailmentThrottleDuration;
    // Shaking ends when the duration has run out. The test also keeps a zero duration out of the
    // division below.
    if (!(duration > mfFullThrottleMs))
        return;
    // The amplitude grows with the time at full throttle: a maximum of 3 degrees gives 1.5
    // degrees, about 0.026 radians, at half the duration.
    mfShakeAmplitude = params->mTrainFullThrottlePitchMax * std::numbers::pi_v<float> / 180.0f *
                       (mfFullThrottleMs / duration);
    ShakeAutomaton(*this);
    for (cJXAutoRefCount<cVQMTrainCar>& car : mCars)
        ShakeAutomaton(*car);
}

void cVQMTrain::ShakeAutomaton(cVQMTrainCar& automaton)
{
    // Each vehicle draws its own angle, so the cars rock independently, each about its own
    // heading.
    const float angle = mfShakeAmplitude > 0.0f
                            ? float(sRandom.RandomDoubleRangeUniform(-mfShakeAmplitude, mfShakeAmplitude))
                            : 0.0f;
    cQ3DTransform transform;
    if (!automaton.GetTransform(transform))
        return;
    cQ3DVector3 forward;
    automaton.GetOrientation(&forward.x);
    transform.Rotate(forward, angle);
    automaton.SetTransform(transform);
}
