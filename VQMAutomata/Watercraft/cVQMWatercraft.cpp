/*
 * Covers a boat's setup and shutdown, its towing links, and the stations and routes it is given.
 * Init makes the effects, listens for rope messages and clears the travel state; Shutdown gives
 * back berths, effects and that registration. A thrown rope's landing comes in as a message, and
 * the manager then looks for a boat at that spot to take in tow. While towing, tug and towed boat
 * hold counted references to each other, so both links have to be undone.
 */
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// The effects Init makes, in the order of the members they go into.
constexpr const char* kBoatEffectNames[] = {"SMLmushroomcloud", "boat_grounding",    "boat_splash",
                                            "tugropethrow",     "tugropeconnection", "waterski"};
} // namespace

bool cVQMWatercraft::sb_AITestEnabled = false;

cVQMWatercraft::cVQMWatercraft(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMAutomaton(manager, modelKey)
{
    SetFlag(kWatercraftOccupantFlag);
    LoadDriveParameters();
}

cVQMWatercraft::~cVQMWatercraft() = default;

bool cVQMWatercraft::QueryInterface(uint32 iid, void** out)
{
    // Other ids, and a null out, go to the base. The caller gets a cVQMWatercraft pointer with a
    // reference added, which it has to release.
    if (iid != kCLSID || !out)
        return cVQMAutomaton::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

cVQMWatercraftManager* cVQMWatercraft::WatercraftManager()
{
    // The cast also gives null when the manager is of another class, so callers test the result.
    return dynamic_cast<cVQMWatercraftManager*>(WL::spWatercraftManager);
}

bool cVQMWatercraft::Init()
{
    if (IsInitialized())
        return true;
    cVQMAutomaton::Init();
    LoadDriveParameters();
    mTowedBoat = nullptr;
    mTug = nullptr;
    CreateEffects();
    SetAutomataFlag(kFlagDropAfterLoad | kFlagIgnorePaths | kFlagIgnoreRoads | kFlagReachedDestination, true);
    if (WL::spMS2)
        WL::spMS2->AddNotification(this, kMsgRopeLanded);
    ClearTravelState();
    // The boat's own place starts as the automaton's, and the previous place equals it, so
    // stepping back before the first move changes nothing.
    mPosition = cVQMAutomaton::mPosition;
    mPreviousPosition = mPosition;
    mHeading = nBoatGeometry::Normalized(mOrientation);
    mPreviousHeading = mHeading;
    EnableActiveSound(true);
    return true;
}

// Leaves the tow links, the effects and the neighbour route's bytes as they are; Init drops the
// links itself before calling this.
void cVQMWatercraft::ClearTravelState()
{
    mbRopeThrown = false;
    for (FerryStationInformation* station : {&mFirstStation, &mSecondStation, &mCurrentStation})
        *station = FerryStationInformation();
    mLookahead.clear();
    mThrottleMode = 0;
    mbDocking = mbQueueing = mbNearDock = mbTurning = mbMushroomCloud = false;
    mbWasTowed = mbTowable = mbFollowsNeighborRoute = false;
    mSourceOccupant = nullptr;
    mLifetimeLimit = mTravelTime = mStationaryTime = 0.0f;
    mSpeed = mTurn = 0.0f;
    mCrashTime = mCrashAngle = mExpiryTime = 0.0f;
    mbClimbing = true;
}

void cVQMWatercraft::CreateEffects()
{
    // Slot i takes the effect named at i in kBoatEffectNames, so the two lists must keep the same
    // order and length. ReleaseEffects has a list of its own to extend.
    cJXAutoRefCount<cIVQMVisualEffect>* effects[] = {&mMushroomCloudEffect,  &mGroundingEffect,
                                                     &mSplashEffect,         &mRopeThrowEffect,
                                                     &mRopeConnectionEffect, &mWaterSkiEffect};
    for (size_t i = 0; i < std::size(effects); ++i)
    {
        cIVQMVisualEffect* made = nullptr;
        // An effect that cannot be made is passed over and the rest are still tried, so each
        // member may be null when used.
        if (!WL::spEffectsManager || !WL::spEffectsManager->CreateVisualEffect(kBoatEffectNames[i], &made) ||
            !made)
            continue;
        *effects[i] = made;
        // The member has counted its own reference by now, and this gives back the one from
        // creation. In the other order the effect could be destroyed before it is held.
        made->Release();
    }
    // The tug hears where its rope landed when the throw ends.
    if (mRopeThrowEffect)
        mRopeThrowEffect->SetFinishNotifyMessage(kMsgRopeLanded, 0);
}

void cVQMWatercraft::ReleaseEffects()
{
    for (cJXAutoRefCount<cIVQMVisualEffect>* effect :
         {&mMushroomCloudEffect, &mGroundingEffect, &mSplashEffect, &mRopeThrowEffect, &mRopeConnectionEffect,
          &mWaterSkiEffect})
    {
        if (*effect)
            (*effect)->Stop(cIVQMVisualEffect::kTransitionHard);
        *effect = nullptr;
    }
}

bool cVQMWatercraft::Shutdown()
{
    if (IsInitialized())
    {
        if (mTowedBoat)
            mTowedBoat->PushPlainState(kStateRemoveFading);
        mTowedBoat = nullptr;
        mTug = nullptr;
        if (cVQMWatercraftManager* manager = WatercraftManager())
        {
            // Has to run before the stations are reset below, since it needs their lots. Queue
            // place and berth are both given up without asking whether the boat held them.
            for (const FerryStationInformation* station : {&mFirstStation, &mSecondStation})
            {
                if (!station->valid)
                    continue;
                manager->DoneQueueing(station->lot, this);
                manager->DoneDocking(station->lot, this);
            }
        }
        if (WL::spMS2)
            WL::spMS2->RemoveNotification(this, kMsgRopeLanded);
        for (FerryStationInformation* station : {&mFirstStation, &mSecondStation, &mCurrentStation})
            *station = FerryStationInformation();
        mSourceOccupant = nullptr;
        ReleaseEffects();
    }
    return cVQMAutomaton::Shutdown();
}

// A null position or heading leaves that part as it is; otherwise each must point at three floats.
// The boat's copy and the automaton's are set together, before effects and lighting are updated.
void cVQMWatercraft::MoveTo(const float* position, const float* heading)
{
    if (position)
        mPosition = {position[0], position[1], position[2]};
    if (heading)
        mHeading = {heading[0], heading[1], heading[2]};
    cVQMAutomaton::MoveTo(position, heading);
    UpdateEffects();
    UpdateLighting();
}

bool cVQMWatercraft::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kMsgRopeLanded)
    {
        HandleRopeLanded(static_cast<cIHBMessage2Standard*>(message));
        return true;
    }
    if (message && message->GetType() == kMsgPostCityInit)
    {
        LoadDriveParameters();
        return true;
    }
    return cVQMAutomaton::DoMessage(message);
}

void cVQMWatercraft::HandleRopeLanded(cIHBMessage2Standard* message)
{
    // Every tug hears every rope; only the one whose own rope it is takes a
    // boat in tow.
    void* rope = message->GetVoid1();
    // A null rope in the message matches any boat with a throw still open; mbRopeThrown keeps a
    // boat that threw nothing from reacting.
    if (!mbRopeThrown || !mRopeThrowEffect ||
        (rope && rope != static_cast<void*>(mRopeThrowEffect.operator->())))
        return;
    // The throw is over whether or not it catches a boat, so the flag goes before the checks that
    // may return.
    mbRopeThrown = false;
    cQ3DTransform landing;
    mRopeThrowEffect->GetSourceTransform(landing);
    if (!(landing.partMask & cQ3DTransform::kTranslation))
        return;
    cVQMWatercraftManager* manager = WatercraftManager();
    cVQMWatercraft* boat = manager ? manager->LookForBoatsAtPosition(landing.translation, this) : nullptr;
    if (boat && CanTow(*boat))
        TakeInTow(*boat);
}

bool cVQMWatercraft::CanTow(cVQMWatercraft& boat)
{
    return &boat != this && boat.IsOccupantGroup(kGroupTowable) &&
           !boat.HasAnyState({kStateRunAground, kStateSink, kStateRemoveNow, kStateRemoveFading});
}

void cVQMWatercraft::TakeInTow(cVQMWatercraft& boat)
{
    mTowedBoat = &boat;
    boat.mTug = this;
    // These states are popped, not covered: EndTowing later pops kStateFollowing, and the boat
    // would otherwise fall back into docking, waiting or being moored.
    if (boat.TopStateIs(kStateDocking) || boat.TopStateIs(kStateWaiting) || boat.TopStateIs(kStateMoored))
        boat.PopState();
    boat.PushPlainState(kStateFollowing);
    // A tug is never towed itself.
    mTug = nullptr;
}

void cVQMWatercraft::EndTowing()
{
    if (mTowedBoat)
    {
        // The towed boat may drop its tug while it leaves the state.
        cJXAutoRefCount<cVQMWatercraft> towed = mTowedBoat;
        // The local reference keeps the boat alive even if mTowedBoat is cleared during this call.
        towed->PopState();
        mTowedBoat = nullptr;
    }
    mTug = nullptr;
}

void cVQMWatercraft::EndDocking()
{
    // holdsBerth is cleared below, so a second call ends here and the berth is given back once.
    if (!mCurrentStation.lot || !mCurrentStation.holdsBerth)
        return;
    mbNearDock = false;
    if (cVQMWatercraftManager* manager = WatercraftManager())
        manager->DoneDocking(mCurrentStation.lot, this);
    mCurrentStation.holdsBerth = false;
    SetAutomataFlag(kFlagRemoveCalled, false);
}

void cVQMWatercraft::Ferry_SetStationInformation(const FerryStationInformation& first,
                                                 const FerryStationInformation& second, bool start)
{
    mFirstStation = first;
    mSecondStation = second;
    // Without start the stations are stored and the current route stays as it was.
    if (!start)
        return;
    Ferry_InitializeCurrentRoute(first);
    mbNearDock = true;
}

void cVQMWatercraft::SetNbrRouteData(const std::vector<uint8>& route, cIVQMOccupant* source)
{
    mSourceOccupant = source;
    mbFollowsNeighborRoute = true;
    // Copied before the reader gets its address, so the reader works on the boat's own bytes and
    // the caller's vector need not outlive the call.
    mNeighborRoute = route;
    mNeighborRouteReader.SetData(&mNeighborRoute);
    if (source)
        SkipRouteCellsNearSource(*source);
}

void cVQMWatercraft::SkipRouteCellsNearSource(cIVQMOccupant& source)
{
    cIVQMCity* city = WL::City();
    if (!city || !WL::spTerrainMap)
        return;
    float sourcePosition[3] = {};
    source.GetPosition(sourcePosition);
    const cQ3DVector3 from{sourcePosition[0], sourcePosition[1], sourcePosition[2]};
    // The distance includes height: a radius of 5 gives a reach of 15, and a source 9 above the
    // sea and 12 away on the plane is exactly 15 from the cell, which is still skipped.
    const float reach = 3.0f * GetRadius();
    cVQMCompressedRouteReader::UncompressedData cell;
    // Stops at the first cell out of reach, so cells where the route later passes the source again
    // are kept. A route wholly within reach is read to its end.
    while (mNeighborRouteReader.GetNext(cell))
    {
        cQ3DVector3 centre{0.0f, WL::spTerrainMap->GetSeaLevel(), 0.0f};
        city->CellCenterToPosition(cell.x, cell.z, centre.x, centre.z);
        if ((centre - from).GetLength() > reach)
            break;
    }
}

bool cVQMWatercraft::IsNeighborTravelBoat() const
{
    return std::any_of(std::begin(kNeighborTravelGroups), std::end(kNeighborTravelGroups),
                       [this](uint32 group) { return IsOccupantGroup(group); });
}

int cVQMWatercraft::BoatSize() const
{
    // Tested first, so a boat in both groups counts as large.
    if (IsOccupantGroup(kGroupLargeBoat))
        return 3;
    return IsOccupantGroup(kGroupMediumBoat) ? 2 : 1;
}
