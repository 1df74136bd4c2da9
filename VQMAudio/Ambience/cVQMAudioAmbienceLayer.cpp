/*
 * Turns sampled cells and occupants into positions and volumes for one ambience layer's scores and
 * loop. Init reads the tuning first and builds the filters, group layers and sounds from it. In
 * each pass BeginUpdate empties the groups, the Handle calls fill them through the filters, and
 * Update reduces them to centres and one input value that drives the response curves. All started
 * layers share a count, the filter instances and a one-cell cache, which the last layer to shut
 * down releases.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayer.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceContext.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceGameContext.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kLayerMsgTuningChanged = 0xC53D10AA;
constexpr int32 kLayerLowSoundDetail = 0;
constexpr int32 kLayerMediumSoundDetail = 1;
// The ease completes at once with a step this long.
constexpr uint32 kLayerWholeEaseMs = 0x7FFFFFFF;

// Layers that have started, sharing the filters and the cell cache.
int32 sLayerInitCount = 0;

// The last cell centre asked for, which the next layer asking for the same
// cell takes instead of asking the terrain again.
struct tLayerCellCache
{
    // The largest int32 in both fields marks an empty cache, so the first real cell asked for is
    // looked up.
    int32 x = std::numeric_limits<int32>::max();
    int32 z = std::numeric_limits<int32>::max();
    cQ3DVector3 centre;
};
tLayerCellCache sLayerCellCache;

// Converting a float beyond the int64 range is undefined in C++, so the value is first held within
// 9.0e18 either way, just inside the limit of about 9.22e18. NaN, which a clamp would let through,
// becomes 0.
int64 LayerSaturated(float value)
{
    if (std::isnan(value))
        return 0;
    return int64(std::clamp(double(value), -9.0e18, 9.0e18));
}

int32 LayerSaturatedInt32(int64 value)
{
    return int32(
        std::clamp<int64>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// Negative values become 0 and large ones stop at the top: -3.7 gives 0 and 5e9 gives 4294967295.
uint32 LayerSaturatedUint32(float value)
{
    return uint32(std::clamp<int64>(LayerSaturated(value), 0, std::numeric_limits<uint32>::max()));
}
} // namespace

cVQMAudioAmbienceLayer::cVQMAudioAmbienceLayer(uint32 exemplarID)
    : cVQMAudioAmbienceLayer(exemplarID, cVQMAudioAmbienceGameContext::Get())
{
}

cVQMAudioAmbienceLayer::cVQMAudioAmbienceLayer(uint32 exemplarID, cIVQMAudioAmbienceContext& context)
    : mContext(context), mTuning(exemplarID), mScores(context), mLoops(context)
{
}

// Shutdown returns at once for a layer that never started or has already stopped, so calling it
// here is harmless in either case.
cVQMAudioAmbienceLayer::~cVQMAudioAmbienceLayer()
{
    Shutdown();
}

// Init and a tuning change read the tuning afresh, and the name with it, so a name set earlier is
// replaced then.
void cVQMAudioAmbienceLayer::SetName(const std::string& name)
{
    mTuning.mName = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII letters.
    std::transform(mTuning.mName.begin(), mTuning.mName.end(), mTuning.mName.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
}

// Only the first layer has to find a sound system; while one is running, later layers start
// without asking.
bool cVQMAudioAmbienceLayer::TakeClassResources()
{
    // A layer that cannot start leaves the shared state as it was.
    return sLayerInitCount > 0 || mContext.SoundSystem() != nullptr;
}

void cVQMAudioAmbienceLayer::ReleaseClassResources()
{
    cVQMAudioAmbienceFilterSet::ReleaseShared();
    sLayerCellCache = tLayerCellCache();
}

// A second call does nothing and succeeds. The count goes up only once the start can no longer
// fail, so each started layer owes exactly one decrement in Shutdown.
bool cVQMAudioAmbienceLayer::Init()
{
    if (mbInitialized)
        return true;
    if (!TakeClassResources())
        return false;
    mbInitialized = true;
    ++sLayerInitCount;
    // The tuning comes first because the filter IDs, group radii, score keys and loop ID used
    // below are all taken from it.
    ReadTuningValues();
    // The result is remembered so that Shutdown takes back only a subscription that was really
    // made.
    if (cIHBMessageServer2* messages = mContext.MessageServer())
        mbSubscribed = messages->AddNotification(this, kLayerMsgTuningChanged);
    CreateFilters();
    CreateLayers();
    LoadTarnwellScore();
    AddAmbienceLoop(mTuning.mLoopSoundID);
    return true;
}

bool cVQMAudioAmbienceLayer::Shutdown()
{
    if (!mbInitialized)
        return true;
    if (mbSubscribed)
        if (cIHBMessageServer2* messages = mContext.MessageServer())
            messages->RemoveNotification(this, kLayerMsgTuningChanged);
    mbSubscribed = false;
    RemoveLayers();
    mFilters.RemoveAll();
    mScores.RemoveAll();
    mLoops.RemoveAll();
    mHeldOccupants.clear();
    mbInitialized = false;
    // The layer's own filters were dropped above, so when the last layer stops the shared
    // instances can go too.
    if (--sLayerInitCount == 0)
        ReleaseClassResources();
    return true;
}

void cVQMAudioAmbienceLayer::ReadTuningValues()
{
    mContext.ReadTuning(mTuning.mExemplarID,
                        [this](const cIKZPropertyHolder* exemplar) { mTuning.Read(exemplar); });
    // The sound detail is sampled only here, at Init and on a tuning change. A new setting made in
    // between does not reach a running layer.
    mSoundDetail = mContext.SoundDetail();
    mLoops.SetSpeeds(float(mTuning.mEasePositionSpeed), float(mTuning.mEaseVolumeSpeed));
}

void cVQMAudioAmbienceLayer::CreateLayers()
{
    using tTuning = cVQMAudioAmbienceLayerTuning;
    mOccupantGroups = new cGroupLayer(mTuning.mOccupantRadius);
    mOccupantGroups->Init();
    // In shared mode both references name one object, so cells and occupants fall into the same
    // groups and no intersection is made.
    if (mTuning.mGroupMode == tTuning::kGroupShared)
    {
        mCellGroups = mOccupantGroups;
        return;
    }
    mCellGroups = new cGroupLayer(mTuning.mCellRadius);
    mCellGroups->Init();
    // The intersection takes the radius of the side it keeps: the cell radius for cells near
    // occupants, otherwise the occupant radius.
    mIntersection =
        new cGroupLayer(mTuning.mGroupMode == tTuning::kGroupCellsNearOccupants ? mTuning.mCellRadius
                                                                                : mTuning.mOccupantRadius);
    mIntersection->Init();
}

void cVQMAudioAmbienceLayer::RemoveLayers()
{
    // The occupant groups must go last. The test for a distinct cell layer compares against them,
    // and if they were already null a shared layer would look distinct and be shut down twice.
    for (cJXAutoRefCount<cGroupLayer>* layer : {&mIntersection, &mCellGroups, &mOccupantGroups})
    {
        if (*layer && (layer != &mCellGroups || DistinctCellGroups()))
            (*layer)->Shutdown();
        *layer = nullptr;
    }
    // The IDs name instances in the groups just dropped, so the ID table and the held references
    // start again with them.
    mHeldOccupants.clear();
    mOccupantIds = cVQMAudioObjectInstanceIds();
}

// Null both in shared mode and before the groups are made. Callers use it to avoid clearing one
// shared object twice.
cGroupLayer* cVQMAudioAmbienceLayer::DistinctCellGroups() const
{
    return mCellGroups != mOccupantGroups ? mCellGroups.operator->() : nullptr;
}

void cVQMAudioAmbienceLayer::LoadTarnwellScore()
{
    for (const auto& [group, instance] : mTuning.mScoreKeys)
        AddTarnwellScore(cHBPersistResourceKey(cVQMAudioAmbienceLayerTuning::kScoreKeyType, group, instance));
}

void cVQMAudioAmbienceLayer::SetScoreMasterVolume(uint32 volume)
{
    mTuning.mScoreMasterVolume = volume;
    UpdateScores();
}

// The sound preference is asked on every call, so switching sound off acts in the middle of a
// pass. The state filters are asked once, and BeginUpdate clears their answer.
bool cVQMAudioAmbienceLayer::CanHandle()
{
    if (!mContext.IsSoundEnabled())
        return false;
    if (!mbEvaluated)
    {
        mbCanHandle = mFilters.HoldsForState();
        mbEvaluated = true;
    }
    return mbCanHandle;
}

bool cVQMAudioAmbienceLayer::CellCentre(int32 x, int32 z, cQ3DVector3& centre)
{
    if (sLayerCellCache.x != x || sLayerCellCache.z != z)
    {
        // The lookup goes into a local, so a failed one leaves both the cache and the caller's
        // output as they were.
        cQ3DVector3 found;
        if (!mContext.CellCentre(x, z, found))
            return false;
        sLayerCellCache = {x, z, found};
    }
    centre = sLayerCellCache.centre;
    return true;
}

void cVQMAudioAmbienceLayer::HandleCell(int32 x, int32 z)
{
    // The filters run before the centre is found, so a cell outside the layer costs no terrain
    // lookup.
    if (!mCellGroups || !CanHandle() || !mFilters.HoldsForCell(x, z))
        return;
    cQ3DVector3 centre;
    if (CellCentre(x, z, centre))
        mCellGroups->InsertInstance(centre, 0.0f);
}

void cVQMAudioAmbienceLayer::HandleOccupant(cIVQMOccupant* occupant)
{
    if (!occupant || !mOccupantGroups || !CanHandle() || !mFilters.HoldsForOccupant(occupant))
        return;
    float position[3];
    occupant->GetPosition(position);
    mOccupantGroups->InsertInstance(cQ3DVector3{position[0], position[1], position[2]}, 0.0f);
}

// Unlike HandleOccupant this asks no filter and files the occupant under an ID, so that it can be
// moved and removed later. The map keeps a counted reference while it is filed.
bool cVQMAudioAmbienceLayer::InsertOccupant(cIVQMOccupant* occupant)
{
    if (!occupant || !mOccupantGroups)
        return false;
    float position[3];
    occupant->GetPosition(position);
    const uint32 id = mOccupantIds.Get(occupant);
    if (!mOccupantGroups->InsertInstance(id, cQ3DVector3{position[0], position[1], position[2]}, 0.0f))
        return false;
    mHeldOccupants[id] = occupant;
    return true;
}

// An occupant that was never inserted is ignored and still gives true, so the result does not tell
// whether anything moved.
bool cVQMAudioAmbienceLayer::MoveOccupant(cIVQMOccupant* occupant)
{
    if (!occupant || !mOccupantGroups || !mOccupantIds.Knows(occupant))
        return true;
    float position[3];
    occupant->GetPosition(position);
    mOccupantGroups->UpdateInstance(mOccupantIds.Get(occupant),
                                    cQ3DVector3{position[0], position[1], position[2]},
                                    mTuning.mOccupantRadius);
    return true;
}

bool cVQMAudioAmbienceLayer::RemoveOccupant(cIVQMOccupant* occupant)
{
    // Forget gives 0 for an occupant without an ID. It runs even when the groups are gone, so no
    // stale ID remains.
    const uint32 id = mOccupantIds.Forget(occupant);
    if (!id || !mOccupantGroups)
        return false;
    const bool removed = mOccupantGroups->RemoveInstance(id);
    // This may release the last reference, so the occupant must not be used after it.
    mHeldOccupants.erase(id);
    return removed;
}

void cVQMAudioAmbienceLayer::BeginUpdate(const VQMRect<float>& attention)
{
    mAttention = attention;
    if (mOccupantGroups)
        mOccupantGroups->Clear(true);
    if (cGroupLayer* cells = DistinctCellGroups())
        cells->Clear(true);
    // Forgetting the answer here makes the next CanHandle ask the state filters again for the new
    // pass.
    mbEvaluated = false;
    mbCanHandle = false;
}

void cVQMAudioAmbienceLayer::EndUpdate()
{
    if (mOccupantGroups)
        mOccupantGroups->ClearEmptyGroups();
    if (cGroupLayer* cells = DistinctCellGroups())
        cells->ClearEmptyGroups();
}

// Besides the centres this refreshes the group count and total that UpdateInputValue reads. Any
// mode other than the three named, head-relative included, gives false and leaves those two as
// they were.
bool cVQMAudioAmbienceLayer::TakeCentres(std::vector<cQ3DVector3>& centres)
{
    using tTuning = cVQMAudioAmbienceLayerTuning;
    cGroupLayer* source = nullptr;
    switch (mTuning.mGroupMode)
    {
    case tTuning::kGroupShared:
        source = mOccupantGroups;
        break;
    case tTuning::kGroupCellsNearOccupants:
    case tTuning::kGroupOccupantsNearCells:
        if (mIntersection)
            mIntersection->Intersect(mOccupantGroups, mCellGroups,
                                     mTuning.mGroupMode == tTuning::kGroupCellsNearOccupants);
        source = mIntersection;
        break;
    default:
        break;
    }
    if (!source)
        return false;
    source->GetPositions(mAttention, centres, mGroupCount, mGroupTotal, false);
    return true;
}

void cVQMAudioAmbienceLayer::UpdateInputValue()
{
    switch (mTuning.mInputSource)
    {
    case kInputGroupTotal:
        mInputValue = float(mGroupTotal);
        break;
    case kInputResidents:
        mInputValue = float(mContext.ResidentialPopulation());
        break;
    case kInputLargest:
        mInputValue = std::numeric_limits<float>::max();
        break;
    case kInputZoom:
        mInputValue = float(mContext.ZoomLevel());
        break;
    case kInputGroupAverage:
        // A total of 12 in 4 groups gives 3. With no groups the value is 0 instead of a division
        // by zero.
        mInputValue = mGroupCount > 0 ? float(mGroupTotal) / float(mGroupCount) : 0.0f;
        break;
    case kInputIndustry:
        mInputValue = float(mContext.IndustrialPopulation());
        break;
    // An unknown source keeps the value from before.
    default:
        break;
    }
}

void cVQMAudioAmbienceLayer::Update(uint32 elapsedMs, const cQ3DVector3& focus, const cQ3DVector3& ear)
{
    mFocus = focus;
    mEar = ear;
    mbActive = CanHandle();
    if (mbActive)
    {
        std::vector<cQ3DVector3> centres;
        // This must come before UpdateInputValue, since the group total and average inputs are
        // worked out from the counts it stores.
        TakeCentres(centres);
        UpdateInputValue();
        // With no centres the positions and average of an earlier pass stay, so the sounds keep
        // their last places.
        if (!centres.empty())
        {
            mPositionCount = VQMAudioAmbiencePositions::EquallyDistributed(centres, mAttention, mPositions);
            VQMAudioAmbiencePositions::WeightedAverage(mPositions, mPositionCount, mFocus, mEar,
                                                       mTuning.mDistanceWeighting, mAverage);
        }
    }
    // Scores and loops are updated for an inactive layer too; that is how they receive their
    // silent levels.
    UpdateScores();
    UpdateLoops(elapsedMs);
}

void cVQMAudioAmbienceLayer::UpdateScores()
{
    cVQMAudioAmbienceScores::tLevels levels;
    if (mbActive)
    {
        // Both factors fit 32 bits, so their product fits 64.
        const int32 curveVolume =
            LayerSaturatedInt32(LayerSaturated(mTuning.mScoreVolumeCurve.GetOutputValue(mInputValue)));
        // The shift divides by 1024, so a master volume of 1024 leaves the curve's volume
        // unchanged: 512 from the curve with a master of 512 gives 256.
        levels.volume = LayerSaturatedInt32((int64(curveVolume) * int64(mTuning.mScoreMasterVolume)) >> 10);
        int32 percent =
            LayerSaturatedInt32(LayerSaturated(mTuning.mPlayPercentCurve.GetOutputValue(mInputValue)));
        // Lower detail plays less often: 80 percent becomes 40 at low detail and 60 at medium. The
        // medium case multiplies in 64 bits so that a large percentage cannot overflow.
        if (mSoundDetail == kLayerLowSoundDetail)
            percent /= 2;
        else if (mSoundDetail == kLayerMediumSoundDetail)
            percent = LayerSaturatedInt32(int64(percent) * 75 / 100);
        levels.playPercent = percent;
    }
    levels.paused = mbPaused;
    levels.headRelative = mTuning.mGroupMode == cVQMAudioAmbienceLayerTuning::kGroupHeadRelative;
    levels.minDistance = LayerSaturatedUint32(float(mTuning.mMinDistancePercent) / 100.0f *
                                              mContext.NearestListenerDistance());
    levels.positions = mPositions;
    levels.positionCount = mPositionCount;
    mScores.Update(levels);
}

void cVQMAudioAmbienceLayer::UpdateLoops(uint32 elapsedMs)
{
    uint32 volume = 0;
    // An input of exactly 0 silences the loop whatever the curve says; the default loop curve
    // would give 1024 there.
    if (mbActive && mInputValue != 0.0f)
        volume = LayerSaturatedUint32(mTuning.mLoopVolumeCurve.GetOutputValue(mInputValue));
    mLoops.Update(volume, mAverage, elapsedMs);
}

// Works between passes: the levels sent are built from the activity, input value and positions
// that the last Update left.
void cVQMAudioAmbienceLayer::Pause(bool paused)
{
    mbPaused = paused;
    UpdateScores();
    UpdateLoops(kLayerWholeEaseMs);
}

bool cVQMAudioAmbienceLayer::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kLayerMsgTuningChanged || !mbInitialized)
        return false;
    // The scores and loops already made stay as they are.
    ReadTuningValues();
    mFilters.RemoveAll();
    CreateFilters();
    RemoveLayers();
    CreateLayers();
    return true;
}
