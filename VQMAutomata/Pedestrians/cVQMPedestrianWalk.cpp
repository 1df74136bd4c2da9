#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// At most this many pedestrians are looked at around the new position.
constexpr uint32 kMaxCollisionCandidates = 10;
// The box looked in: a metre either side, two metres up.
constexpr float kCollisionBoxHalfWidth = 1.0f;
constexpr float kCollisionBoxHeight = 2.0f;
// Pedestrians nearer than this stand on one spot: the push goes a random way.
constexpr float kSameSpotDistance = 0.01f;
constexpr float kRandomPushHalfRange = 0.5f;
constexpr float kReactionTurnSeconds = 1.0f;

cQ3DVector3 RandomHorizontalPush()
{
    return {
        float(cVQMAutomaton::sRandom.RandomDoubleRangeUniform(-kRandomPushHalfRange, kRandomPushHalfRange)),
        0.0f,
        float(cVQMAutomaton::sRandom.RandomDoubleRangeUniform(-kRandomPushHalfRange, kRandomPushHalfRange))};
}

struct tPushSearch
{
    const cVQMPedestrian* self = nullptr;
    cQ3DVector3 from;
    uint32 candidates = 0;
    bool pushed = false;
};

// Looks at the pedestrians in the box in the occupant manager's order, the
// first kMaxCollisionCandidates of them at most, and pushes the first other
// one nearer than the push distance.
bool PushFirstNearPedestrian(cIVQMOccupant* occupant, void* data)
{
    auto& search = *static_cast<tPushSearch*>(data);
    if (!occupant || occupant->GetType() != cVQMPedestrian::kOccupantType)
        return true;
    ++search.candidates;
    cVQMPedestrian* other = nullptr;
    if (occupant->QueryInterface(cVQMPedestrian::kCLSID, reinterpret_cast<void**>(&other)) && other)
    {
        float position[3] = {};
        other->GetPosition(position);
        const cQ3DVector3 away = cQ3DVector3{position[0], position[1], position[2]} - search.from;
        if (other != search.self && away.GetLength() < cVQMPedestrian::kPushDistance)
        {
            other->Push(away.GetLength() < kSameSpotDistance ? RandomHorizontalPush() : away);
            search.pushed = true;
        }
        other->Release();
    }
    return !search.pushed && search.candidates < kMaxCollisionCandidates;
}
} // namespace

void cVQMPedestrian::ConstrainToNetwork(cQ3DVector3& newPosition)
{
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        map->ConstrainVectorToNetworkTile(mPosition, newPosition, kRoadLikeNetworkMask);
}

bool cVQMPedestrian::MoveForwardWithCollision(const cQ3DVector3& direction, float dt)
{
    cQ3DVector3 step = direction;
    if (step.GetLength() > 0.0f)
    {
        step.Normalize();
        step *= GetCurrentSpeed() * GetSpeedModifier() * dt;
    }
    cQ3DVector3 next = mPosition + step;
    const bool keepToNetwork = !CheckAutomataFlag(kFlagIgnoreRoads);
    if (keepToNetwork)
        ConstrainToNetwork(next);
    bool collided = TestCollisionExpensive(next, dt);
    if (collided && mbPushed && mPushVector.GetLength() > 0.0f)
    {
        next = next + mPushVector;
        if (keepToNetwork)
            ConstrainToNetwork(next);
        collided = TestCollisionExpensive(next, 0.0f);
    }
    mbPushed = false;
    if (collided)
        return false;
    MoveTo(&next.x, &direction.x);
    return true;
}

bool cVQMPedestrian::TestCollisionExpensive(const cQ3DVector3& newPosition, float dt)
{
    mfCollisionTimer += dt;
    if (mfCollisionTimer < kCollisionTestMs)
        return false;
    mfCollisionTimer = 0.0f;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return false;
    const float low[3] = {newPosition.x - kCollisionBoxHalfWidth, newPosition.y,
                          newPosition.z - kCollisionBoxHalfWidth};
    const float high[3] = {newPosition.x + kCollisionBoxHalfWidth, newPosition.y + kCollisionBoxHeight,
                           newPosition.z + kCollisionBoxHalfWidth};
    // Lent: a push changes no occupant's place, so the walk needs neither a
    // list nor a reference to each pedestrian in the box.
    tPushSearch search{this, newPosition};
    occupants->LendOccupantsByBBox(PushFirstNearPedestrian, &search, low, high, nullptr);
    return search.pushed;
}

bool cVQMPedestrian::HandleCrowdReactionEvent(const cQ3DVector3& point, uint32 kind)
{
    if (CheckAutomataFlag(kFlagIgnoreAttractors))
        return false;
    mReactionKind = kind == 0 ? kReactedToKindZero : kReactedToOtherKind;
    SetSpeed(GetDefaultSpeed(), kReactionTurnSeconds);
    const cQ3DVector3 facing = HorizontalDirectionTo(point);
    MoveTo(&mPosition.x, &facing.x);
    return true;
}
