/*
 * Gives a train car its speed, its fading in tunnels and its part in a crash. A car refers crashes
 * to the automaton at the head of its chain of leaders, and that engine pushes the collide state
 * back onto its cars. Entering the state then ties the car's crash effect to that of its leader.
 * cVQMTrain derives from this class, so the allocation, initialisation and collision code here
 * also runs for engines.
 */
#include "VQMAutomata/Trains/cVQMTrainCar.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStateCollide.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Underground/cIVQMUndergroundOccupant.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
// The effect parameters that name the two occupants one crash joins.
constexpr int kCrashEffectOccupantParam = 16;
constexpr int kCrashEffectLeaderParam = 17;

int32 RandomWholeTrainKph(uint32 low, uint32 high)
{
    // Equal or reversed limits give the low one without a draw.
    if (high <= low)
        return int32(low);
    return cVQMAutomaton::sRandom.RandomSint32RangeUniform(int32(low), int32(high));
}
} // namespace

cVQMTrainCar::cVQMTrainCar(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMVehicle(manager, modelKey)
{
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    mfDefaultSpeed = float(RandomWholeTrainKph(tuning.mTrainLow, tuning.mTrainHigh)) * kKphToMetresPerMs;
    mSpeedTween.SetDesired(mfDefaultSpeed, 0.0f);
}

void* cVQMTrainCar::operator new(std::size_t size)
{
    // Derived classes inherit this operator, and one with a larger size, such as cVQMTrain, goes
    // to the global allocator instead of malloc.
    if (size != sizeof(cVQMTrainCar))
        return ::operator new(size);
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

void cVQMTrainCar::operator delete(void* block, std::size_t size)
{
    if (!block)
        return;
    // Must make the same choice as operator new, or a block would go back to the wrong allocator.
    // The virtual destructor makes the size passed in that of the real object.
    if (size == sizeof(cVQMTrainCar))
        std::free(block);
    else
        ::operator delete(block);
}

bool cVQMTrainCar::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID || !out)
        return cVQMVehicle::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMTrainCar::Init()
{
    if (IsInitialized())
        return true;
    const bool initialised = cVQMVehicle::Init();
    SetAutomataFlag(kCarInitFlags, true);
    // Decided once from the group, and read by SetPath whenever the car moves to a new piece.
    mbUnderground = mAutomataGroup == kSubwayEngineGroup || mAutomataGroup == kSubwayCarGroup;
    return initialised;
}

void cVQMTrainCar::SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool keepPosition)
{
    cVQMVehicle::SetPath(piece, key, points, keepPosition);
    if (mbUnderground && piece)
        FadeForUndergroundPiece(piece);
}

void cVQMTrainCar::FadeForUndergroundPiece(cIVQMNetworkOccupant* piece)
{
    cJXAutoRefCount<cIVQMUndergroundOccupant> underground;
    // A piece that does not offer the underground interface leaves the opacity as it is.
    if (!piece->QueryInterface(cIVQMUndergroundOccupant::kIID, underground.AsPPVoidParam()))
        return;
    bool reversed = false;
    // The car fades in on the middle zipper piece and fades out on every other underground piece.
    // The reversed flag is only there to satisfy the call.
    if (underground->GetZipperPieceType(reversed) == cIVQMUndergroundOccupant::kZipperMiddle)
        SetOpacity(1.0f, kRampFadeInSeconds);
    else
        SetOpacity(0.0f, kTubeFadeOutSeconds);
}

cIVQMAutomaton* cVQMTrainCar::FindDrivingAutomaton()
{
    // Climbs from leader to leader until an engine returns itself; a car without a leader is its
    // own driver.
    return mpLeader ? mpLeader->FindDrivingAutomaton() : this;
}

bool cVQMTrainCar::HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point)
{
    const tAutomataState* top = GetState();
    if (top && top->type == kStateCollide)
        return true;
    // The engine crashes this car along with the rest, so nothing is pushed here. Only a car that
    // drives itself takes the plain vehicle crash.
    if (cIVQMAutomaton* driver = FindDrivingAutomaton(); driver && driver != this)
        driver->HandleCollision(other, point);
    else if (driver == this)
        cVQMVehicle::HandleCollision(other, point);
    return true;
}

bool cVQMTrainCar::HandleEnterState(tAutomataState* state)
{
    const bool entered = cVQMVehicle::HandleEnterState(state);
    if (!state || state->type != kStateCollide)
        return entered;
    JoinCollisionEffects(state);
    // An engine may be put into this state without HandleCollision, and this call then brings its
    // cars into the crash. The train's override ignores both arguments, so the null automaton and
    // empty point do no harm.
    if (IsEngine())
        HandleCollision(nullptr, cQ3DVector3{});
    return entered;
}

void cVQMTrainCar::JoinCollisionEffects(tAutomataState* state)
{
    auto* collide = dynamic_cast<tAutomataStateCollide*>(state);
    if (!collide || !collide->effect)
        return;
    void* self[] = {AsOccupant()};
    collide->effect->SetVoidParams(cIVQMVisualEffect::tParamType(kCrashEffectOccupantParam), self, 1);
    auto* leader = dynamic_cast<cVQMAutomaton*>(mpLeader.operator->());
    // The leader's effect can be joined only if the leader is already colliding. The engine enters
    // the state before its cars, and they follow from front to back.
    auto* leaderCollide = leader ? dynamic_cast<tAutomataStateCollide*>(leader->GetState()) : nullptr;
    if (!leaderCollide || !leaderCollide->effect)
        return;
    void* other[] = {leader->AsOccupant()};
    collide->effect->SetVoidParams(cIVQMVisualEffect::tParamType(kCrashEffectLeaderParam), other, 1);
}

bool cVQMTrainCar::DoCollideTick(float dt)
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    tAutomataState* top = GetState();
    // While a disaster lasts, the timeout is lifted to at least kDisasterCollideMs on every tick,
    // so the wreck does not time out in the middle of it. A longer timeout is kept.
    if (top && disasters && disasters->IsADisasterOngoing())
        top->timeout = std::max(top->timeout, kDisasterCollideMs);
    return cVQMVehicle::DoCollideTick(dt);
}

bool cVQMTrainCar::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kCarRecordVersion);
    return cVQMVehicle::Write(stream);
}

bool cVQMTrainCar::ReadCarVersion(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kCarRecordVersion;
}

bool cVQMTrainCar::Read(cIHBIStream& stream)
{
    // The version is consumed first, and a mismatch stops before any of the vehicle's fields are
    // touched.
    return ReadCarVersion(stream) && cVQMVehicle::Read(stream);
}
