/*
 * Turns the movement of an effect into actions on city cells. SetTransforms works out the cell
 * under the effect and raises mbCellChanged when it differs from the last one; ApplyEffect, called
 * each tick, reads that flag, runs the actions the description switches on, and clears it. Start
 * and Stop bracket a run: what Start pauses, Stop resumes, and Stop also takes the effect's shape
 * out of the map. The city, fire, demolition and map services are looked up at each use, and an
 * action whose service is absent does nothing.
 */
#include "VQMEffects/Components/cVQMScrubberEffect.h"

#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMDisasters/cIVQMDisasterManagerToxic.h"
#include "VQMEffects/Components/cScrubberFilter.h"
#include "VQMEffects/Manager/cIVQMEffectMaps.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// A world coordinate's city cell.
int32 CellOf(float metres)
{
    // Floor, not a plain cast, keeps cells even across zero: 15.9 m gives cell 0, 16 m gives 1,
    // and -1 m gives -1, where truncation would give 0.
    return int32(std::floor(metres / cVQMScrubberEffect::kCellSize));
}

cIVQMDisasterManager* DisasterManager(uint32 disasterID)
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    return disasters ? disasters->GetDisasterManager(disasterID) : nullptr;
}

// Null when the disaster layer, its fire manager or the interface is absent, so callers test the
// result. The returned pointer holds the reference that QueryInterface added.
cJXAutoRefCount<cIVQMDisasterManagerFire> FireManager()
{
    cJXAutoRefCount<cIVQMDisasterManagerFire> fire;
    if (cIVQMDisasterManager* manager = DisasterManager(cIVQMDisasterManagerFire::kDisasterID))
        manager->QueryInterface(cIVQMDisasterManagerFire::kIID, fire.AsPPVoidParam());
    return fire;
}

cIVQMEffectMaps* EffectMaps()
{
    return WL::spEffectsManager ? WL::spEffectsManager->GetEffectMaps() : nullptr;
}

// Rings past a city's width lie outside every map; a falloff read from a
// record may be anything.
constexpr float kMostMapRings = 256.0f;
} // namespace

cVQMScrubberEffect::cVQMScrubberEffect(cVQMScrubberDescription* description)
    : mpDescription(description), mMessageData(description->mMessageData)
{
}

void cVQMScrubberEffect::Start(tTransitionType)
{
    // A second start during a run is ignored, so that pauses are not taken twice against one
    // release. TakePauses uses the simulator unchecked and relies on this test.
    if (mbStarted || !WL::spSimulator)
        return;
    mbStarted = true;
    mApplyCount = 0;
    mbBlobInMap = false;
    TakePauses();
    mElapsed = 0.0f;
}

void cVQMScrubberEffect::Stop(tTransitionType)
{
    if (!mbStarted || !WL::spSimulator)
        return;
    mbStarted = false;
    ReleasePauses();
    if (mbBlobInMap)
        RemoveMapShape();
}

// Must test the same flags as ReleasePauses, so that each hold taken here has its counterpart
// there.
void cVQMScrubberEffect::TakePauses()
{
    if (HasFlag(cVQMScrubberDescription::kPauseSim))
        WL::spSimulator->Pause();
    if (HasFlag(cVQMScrubberDescription::kPauseSimHidden))
        WL::spSimulator->HiddenPause();
    if (HasFlag(cVQMScrubberDescription::kPauseClock) && WL::sp24HourClock)
        WL::sp24HourClock->HiddenPause(true);
}

void cVQMScrubberEffect::ReleasePauses()
{
    if (HasFlag(cVQMScrubberDescription::kPauseSim))
        WL::spSimulator->Resume();
    if (HasFlag(cVQMScrubberDescription::kPauseSimHidden))
        WL::spSimulator->HiddenResume();
    if (HasFlag(cVQMScrubberDescription::kPauseClock) && WL::sp24HourClock)
        WL::sp24HourClock->HiddenPause(false);
}

// The position follows every call, but the map rectangle is worked out again only when the cell
// changes; turning within one cell leaves it as it was.
void cVQMScrubberEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    cQ3DTransform placement = effect;
    placement *= source;
    mPosition = placement.translation;
    const int32 cellX = CellOf(mPosition.x);
    const int32 cellZ = CellOf(mPosition.z);
    if (cellX == mCellX && cellZ == mCellZ)
        return;
    mCellX = cellX;
    mCellZ = cellZ;
    mbCellChanged = true;
    if (mpDescription->mMapIndex != 0)
        UpdateMapRect(placement);
}

// Takes two opposite corners of the rotated, scaled rectangle and sorts them by min and max, since
// rotation can swap their order. The map size counts cells to each side of the centre: size 2 by 1
// at (100, 100), unturned at scale 1, has corners (132, 116) and (68, 84), which gives cells 4 to
// 8 in x and 5 to 7 in z.
void cVQMScrubberEffect::UpdateMapRect(const cQ3DTransform& placement)
{
    const cQ3DVector3 halfSize{kCellSize * mpDescription->mMapSize[0], 0.0f,
                               kCellSize * mpDescription->mMapSize[1]};
    const cQ3DVector3 offset = (placement.rotation * halfSize) * placement.scale;
    const cQ3DVector3 a = mPosition + offset;
    const cQ3DVector3 b = mPosition - offset;
    mMapRect = {CellOf(std::min(a.x, b.x)), CellOf(std::min(a.z, b.z)), CellOf(std::max(a.x, b.x)),
                CellOf(std::max(a.z, b.z))};
}

void cVQMScrubberEffect::ApplyEffect(float seconds)
{
    if (HasFlag(cVQMScrubberDescription::kSingle))
    {
        // A single shot ends as any run does, so that what its start took
        // and its shape in the map are given back.
        ApplyOnce();
        Stop(cIVQMVisualEffect::kTransitionHard);
        // Stop returns early when there is no simulator and leaves the flag set; clearing it here
        // makes IsStarted report false even then.
        mbStarted = false;
        return;
    }
    mElapsed += seconds;
    // A duration of 0 or less sets no limit. The time is tested before the cell, so the tick that
    // passes the limit no longer acts: with 2 s and ticks of 0.5 s, the fifth tick stops the
    // effect.
    if (mpDescription->mPauseDuration > 0.0f && mElapsed > mpDescription->mPauseDuration)
    {
        Stop(cIVQMVisualEffect::kTransitionSoft);
        return;
    }
    // Coming back to a cell left earlier counts as a change too, so the actions run there again.
    if (!mbCellChanged)
        return;
    ApplyOnce();
    ++mApplyCount;
    mbCellChanged = false;
}

bool cVQMScrubberEffect::SetVoidParams(tParamType type, void* const* values, int count)
{
    if (type != kOwnerParam)
        return false;
    // An empty owner parameter is still accepted and leaves the message data as it was, at first
    // the description's own word.
    if (values && count > 0)
        mMessageData = uint32(reinterpret_cast<uintptr_t>(values[0]));
    return true;
}

// A zero in the description switches its action off. The actions are independent, so several can
// run on the same cell in one tick.
void cVQMScrubberEffect::ApplyOnce()
{
    if (mpDescription->mBurnRadius != 0)
        Burn();
    if (mpDescription->mToxic != 0)
        SpillToxic();
    if (mpDescription->mDemolishRadius != 0)
        Demolish();
    if (mpDescription->mExtinguishAmount != 0)
        Extinguish();
    if (mpDescription->mMessageType != 0)
        PostCellMessage();
    if (mpDescription->mMapIndex != 0)
        MoveMapShape();
}

void cVQMScrubberEffect::Burn()
{
    const int32 radius = LimitedRadius(mpDescription->mBurnRadius);
    cJXAutoRefCount<cIVQMDisasterManagerFire> fire = FireManager();
    // ApplyOnce calls this only for a nonzero radius, so 0 here means that there is no city or
    // that the record's radius was negative.
    if (!fire || radius == 0)
        return;
    fire->IgniteCellRadius(uint32(mCellX), uint32(mCellZ), 0, uint32(radius));
    fire->SetCause(4);
}

void cVQMScrubberEffect::SpillToxic()
{
    if (cIVQMDisasterManager* toxic = DisasterManager(cIVQMDisasterManagerToxic::kDisasterID))
        toxic->AttemptDisasterStart(mCellX, mCellZ);
}

void cVQMScrubberEffect::Demolish()
{
    const int32 radius = LimitedRadius(mpDescription->mDemolishRadius);
    if (!WL::spDemolition || radius == 0)
        return;
    const VQMRect<int> around{mCellX - radius, mCellZ - radius, mCellX + radius, mCellZ + radius};
    // WL::spCity can be used unchecked because LimitedRadius returned 0, and the method left, if
    // there was no city. Both rectangles include their last cell, hence the -1. Radius 2 around
    // cell (1, 10) spans -1 to 3 and 8 to 12, and is cut to 0 to 3 in x.
    const VQMRect<int> city{0, 0, WL::spCity->CellCountX() - 1, WL::spCity->CellCountZ() - 1};
    VQMRect<int> cells;
    // Nothing of a square wholly outside the city is demolished.
    if (!cells.IntersectRect(around, city))
        return;
    VQMCellRegion<int> region(cells);
    region.SetRectInclusion(cells, true);
    cJXAutoRefCount<cScrubberFilter> filter(new cScrubberFilter(*mpDescription));
    WL::spDemolition->DemolishRegion(true, region, cIVQMDemolition::kPrivilegeSystem,
                                     mpDescription->mDemolishFlags, HasFlag(cVQMScrubberDescription::kDezone),
                                     filter, nullptr, nullptr, nullptr, 0, 0);
}

// 0 without a city; a negative radius covers nothing.
int32 cVQMScrubberEffect::LimitedRadius(int32 radius) const
{
    if (!WL::spCity)
        return 0;
    const int32 widest = std::max(WL::spCity->CellCountX(), WL::spCity->CellCountZ());
    // In a city of 64 by 128 cells a radius of 300 becomes 128 and -3 becomes 0. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    return std::clamp(radius, 0, std::max(widest, 0));
}

void cVQMScrubberEffect::Extinguish()
{
    if (cJXAutoRefCount<cIVQMDisasterManagerFire> fire = FireManager())
        fire->ExtinguishCell(uint32(mCellX), uint32(mCellZ), int32(mpDescription->mExtinguishAmount));
}

void cVQMScrubberEffect::PostCellMessage()
{
    VQMPostMessage2(mpDescription->mMessageType, mMessageData, uint32(mCellX), uint32(mCellZ), 0, nullptr);
}

// The old shape must come out first: AddMapShape overwrites mBlobRect and mBlobValue, the only
// record of what to take back.
void cVQMScrubberEffect::MoveMapShape()
{
    if (mbBlobInMap)
        RemoveMapShape();
    AddMapShape();
}

void cVQMScrubberEffect::AddMapShape()
{
    cIVQMEffectMaps* maps = EffectMaps();
    if (!maps)
        return;
    maps->AddRectToMap(mpDescription->mMapIndex, mMapRect, mpDescription->mMapValue, MapRings());
    // Removal needs the rectangle as it was added; by then mMapRect already holds the new cell's.
    mBlobRect = mMapRect;
    mBlobValue = mpDescription->mMapValue;
    mbBlobInMap = true;
}

void cVQMScrubberEffect::RemoveMapShape()
{
    // Adding the negated value over the same rectangle and rings cancels the earlier addition.
    if (cIVQMEffectMaps* maps = EffectMaps())
        maps->AddRectToMap(mpDescription->mMapIndex, mBlobRect, -mBlobValue, MapRings());
    mbBlobInMap = false;
}

// The falloff rounded up to whole rings.
uint32 cVQMScrubberEffect::MapRings() const
{
    const float falloff = mpDescription->mMapFalloff;
    // A falloff of 2.3 gives 3 rings; zero, negative and NaN give none. The cap is applied before
    // the conversion, so that even an infinite falloff fits the integer.
    return falloff > 0.0f ? uint32(std::ceil(std::min(falloff, kMostMapRings))) : 0;
}
