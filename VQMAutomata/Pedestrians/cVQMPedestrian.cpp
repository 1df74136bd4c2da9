/*
 * Runs a single pedestrian: draws its walking speed and path offset, plays and stops its
 * animation, steers its choice of path by attraction, and saves and loads its fields. Most
 * overrides wrap the base method and then adjust the outcome, so the order around the base call
 * matters. Other pedestrians leave a push here in two members, which the behaviour ticks read
 * later.
 */
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"

#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace
{
// Metres; a target this close gives no usable direction.
constexpr float kOrientationEpsilon = 0.00001f;
constexpr float kCellMetres = 16.0f;

// The pedestrian's own saved fields, in record order.
struct tPedestrianSavedFields
{
    bool pushed = false;
    cQ3DVector3 pushVector;
    float animFrameRate = cVQMPedestrian::kAnimFrameRate;
    uint32 reactionKind = 0;

    // Both Write and Read walk this one list, so it fixes the record layout. Adding, removing or
    // reordering a field changes the format and calls for a new kPedestrianRecordVersion.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.pushed);
        field(self.pushVector);
        field(self.animFrameRate);
        field(self.reactionKind);
    }
};
} // namespace

cVQMPedestrian::cVQMPedestrian(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMTrafficAutomaton(manager, modelKey), mpPedestrianManager(manager)
{
    // The two speeds are put in order first, so a tuning of 5 and 3 draws from the same range as 3
    // and 5. The draw is a whole number of km/h, then converted to metres per millisecond.
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    const int32 low = int32(std::min(tuning.mPedestrianSpeedLow, tuning.mPedestrianSpeedHigh));
    const int32 high = int32(std::max(tuning.mPedestrianSpeedLow, tuning.mPedestrianSpeedHigh));
    mfDefaultSpeed = float(sRandom.RandomSint32RangeUniform(low, high)) * kKphToMetresPerMs;
    mSpeedTween.SetDesired(mfDefaultSpeed, 0.0f);
}

cVQMPedestrian::~cVQMPedestrian() = default;

void* cVQMPedestrian::operator new(std::size_t size)
{
    // A subclass that adds no data has the same size and also takes the malloc branch; operator
    // delete makes the same size test, so each block goes back to the allocator it came from. The
    // two tests must change together.
    if (size != sizeof(cVQMPedestrian))
        return ::operator new(size);
    if (void* block = std::malloc(size))
        return block;
    // A throwing operator new may not return null.
    throw std::bad_alloc();
}

void cVQMPedestrian::operator delete(void* block, std::size_t size)
{
    if (size == sizeof(cVQMPedestrian))
        std::free(block);
    else
        ::operator delete(block);
}

bool cVQMPedestrian::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMTrafficAutomaton::QueryInterface(iid, out);
    *out = this;
    // The caller receives a counted reference and must release it.
    AddRef();
    return true;
}

void cVQMPedestrian::DrawPathOffsetBeforeFirstInit()
{
    // Has to come before the base Init, while IsInitialized can still tell a first call from a
    // repeated one; a repeated Init then keeps the offset.
    if (!IsInitialized())
        RecalculatePathOffset();
}

bool cVQMPedestrian::Init()
{
    DrawPathOffsetBeforeFirstInit();
    return cVQMTrafficAutomaton::Init();
}

void cVQMPedestrian::RecalculatePathOffset()
{
    // Also called by ContinuePicketWalk at each turn back, so the return leg gets an offset of its
    // own.
    const float* range = cVQMAutomataManager::sTuningParams.mfPedestrianPathOffset;
    mfPathOffset = float(sRandom.RandomDoubleRangeUniform(range[0], range[1]));
}

cVQMTrafficAutomataManager* cVQMPedestrian::GetTrafficAutomataManager()
{
    if (mpPedestrianManager)
        return mpPedestrianManager;
    // The cast gives null when there is no manager or it is of another type, so callers must be
    // ready for null.
    return dynamic_cast<cVQMTrafficAutomataManager*>(WL::spPedestrianManager);
}

void cVQMPedestrian::MoveTo(const float* position, const float* direction)
{
    // A null direction is passed on as null, since there is no height to strip.
    if (!direction)
    {
        cVQMTrafficAutomaton::MoveTo(position, nullptr);
        return;
    }
    const float upright[3] = {direction[0], 0.0f, direction[2]};
    cVQMTrafficAutomaton::MoveTo(position, upright);
}

void cVQMPedestrian::UpdateOrientation(const cQ3DVector3& target, cQ3DVector3* heading)
{
    if (!heading)
        return;
    cQ3DVector3 towards{target.x - mPosition.x, 0.0f, target.z - mPosition.z};
    // Normalising a vector of almost no length would divide by nearly zero, so a pedestrian
    // standing on its target faces +z instead. Otherwise a target 3 m along x and 4 m along z
    // gives (0.6, 0, 0.8).
    if (towards.GetLength() <= kOrientationEpsilon)
    {
        *heading = {0.0f, 0.0f, 1.0f};
        return;
    }
    towards.Normalize();
    *heading = towards;
}

cQ3DVector3 cVQMPedestrian::HorizontalDirectionTo(const cQ3DVector3& point) const
{
    // Not of unit length, and zero when the pedestrian stands on the point.
    return {point.x - mPosition.x, 0.0f, point.z - mPosition.z};
}

bool cVQMPedestrian::DoAnimationTick(uint32 tickCount, float dt)
{
    // The flag is read on both sides of the base tick, so an animation is started only on the tick
    // where the pedestrian stops or sets off, not restarted on every tick.
    const bool wasStopped = CheckAutomataFlag(kFlagStopped);
    const bool alive = cVQMTrafficAutomaton::DoAnimationTick(tickCount, dt);
    const bool stopped = CheckAutomataFlag(kFlagStopped);
    if (!GetSelfControlling() || wasStopped == stopped)
        return alive;
    if (stopped)
        HandleStopped();
    else
        PlayAnim(0u);
    return alive;
}

void cVQMPedestrian::HandleStopped()
{
    PlayAnimByName(cJXString("idle"));
}

void cVQMPedestrian::UpdateAnimation(float dt)
{
    // Advanced before the early returns, so it keeps counting while the animation is held.
    mfCallbackTimer += dt;
    const bool followsPaths = !CheckAutomataFlag(kFlagIgnorePaths | kFlagSelfControlling);
    if (followsPaths && CheckAutomataFlag(kFlagStopped))
        return;
    // An ordinary pause freezes the models; an emergency pause lets them go on moving.
    if (cIVQMSimulator* simulator = WL::spSimulator;
        simulator && simulator->IsPaused() && !simulator->IsEmergencyPaused())
        return;
    for (auto& model : mModels)
    {
        // Set on every update, so a rate loaded by Read reaches the models without further work.
        model->SetAutoFrameRate(mfAnimFrameRate);
        model->DoAutoFrameUpdate(dt);
    }
    // The first model stands for all of them. Frames count from 0, so with 10 frames the message
    // goes out at frame 9.
    if (!mCallbacks.empty() && !mModels.empty() &&
        mModels.front()->GetFrame() >= mModels.front()->GetFrameCount() - 1)
        SendCallbackMessage(kEventAnimationEnded, 0);
}

void cVQMPedestrian::HandleNetworkOccupantRemoved()
{
    mpNetworkOccupant = nullptr;
    // Rioters roam off the paths and carry on without the piece.
    const tAutomataState* top = GetState();
    const uint32 type = top ? top->type : tAutomataState::kTypeNone;
    if (type != tAutomataState::kTypeRiotLeader && type != kStateRiotFollower)
        cVQMTrafficAutomaton::HandleNetworkOccupantRemoved();
}

bool cVQMPedestrian::VerifyNetworkOccupant()
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map)
        return false;
    // Cells are 16 m wide: a position of x 40, z 17 lies in cell (2, 1).
    const tVQMTrafficTileInfo* tile =
        map->SafeGetTileInfoAtCell(int(mPosition.x / kCellMetres), int(mPosition.z / kCellMetres));
    return tile && tile->piece;
}

bool cVQMPedestrian::ChooseNewDestination()
{
    // The base chooses first, and its choice stands whenever a later test fails. The strength is
    // compared without its sign, so -25 steers as 25 does, and exactly 20 is enough.
    if (!cVQMTrafficAutomaton::ChooseNewDestination())
        return false;
    if (!mpAttractionController || !mpNetworkOccupant ||
        std::fabs(mfAttractionStrength) < kSteeringAttraction)
        return true;
    cQ3DVector3 attraction = mAttractionVector;
    attraction.Normalize();
    uint8 exit = VQMPathKey::kNoEdge;
    if (!GetEdgeFromVector(mpNetworkOccupant, attraction, exit, false) || exit == VQMPathKey::Exit(mPathKey))
        return true;
    cIVQMPathInfo* paths = mpNetworkOccupant->GetPathInfo();
    uint32 key = kNoPathKey;
    if (paths &&
        paths->GetBestPath(cIVQMPathInfo::tPathType(kPathType), kAnyEdge, exit, mPosition, &key, nullptr))
    {
        // The local reference keeps the piece alive should StartTrip replace mpNetworkOccupant.
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = mpNetworkOccupant;
        StartTrip(piece, key, false);
    }
    return true;
}

void cVQMPedestrian::Push(const cQ3DVector3& vector)
{
    // Only records the push; a second push before the next tick replaces the first.
    mbPushed = true;
    mPushVector = vector;
}

bool cVQMPedestrian::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kPedestrianRecordVersion);
    if (!cVQMTrafficAutomaton::Write(stream))
        return false;
    // Filled by position, so the values must follow the order of the struct's members.
    tPedestrianSavedFields fields{mbPushed, mPushVector, mfAnimFrameRate, mReactionKind};
    cVQMAutomatonFieldWriter writer(stream);
    tPedestrianSavedFields::ForEachField(fields, writer);
    return !stream.GetError();
}

bool cVQMPedestrian::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kPedestrianRecordVersion ||
        !cVQMTrafficAutomaton::Read(stream))
        return false;
    // Read into a temporary and copied only once the reader is sound, so a damaged record leaves
    // these four members alone. The base part has already been read by then.
    tPedestrianSavedFields fields;
    cVQMAutomatonFieldReader reader(stream);
    tPedestrianSavedFields::ForEachField(fields, reader);
    if (!reader.IsSound())
        return false;
    mbPushed = fields.pushed;
    mPushVector = fields.pushVector;
    mfAnimFrameRate = fields.animFrameRate;
    mReactionKind = fields.reactionKind;
    return true;
}
