/*
 * Runs the aircraft manager from Init to Shutdown, applies its tuning and turns occupant messages
 * into hosting work. While it is initialized, a static pointer exposes its own random generator
 * and a filter selects the props that count as obstacles. It also supplies a default aircraft when
 * none is given and keeps the list of claimed goals. Init must run before the filter or the
 * generator is used.
 */
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMAutomata/Aircraft/cVQMBlimp.h"
#include "VQMAutomata/Aircraft/cVQMBuildingPropFilter.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>

namespace
{
// The tuning exemplar's minimum zoom of aircraft, one above the zoom.
constexpr uint32 kPropAircraftMinZoom = 0x4998C91A;
// Used when the exemplar has no such property; it gives a minimum zoom of 0.
constexpr uint8 kDefaultAircraftMinZoom = 1;
// Draws above this make a blimp rather than a helicopter.
constexpr uint32 kBlimpDrawThreshold = 0x7FFFFFFE;
constexpr float kSamePointTolerance = 0.0001f;

// Compares each axis on its own and strictly, so a difference of exactly the tolerance counts as
// another point.
bool SamePoint(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::fabs(a.x - b.x) < kSamePointTolerance && std::fabs(a.y - b.y) < kSamePointTolerance &&
           std::fabs(a.z - b.z) < kSamePointTolerance;
}
} // namespace

cJXRandomSuper* cVQMAircraftManager::mpRandom = nullptr;

cVQMAircraftManager::cVQMAircraftManager()
{
    mExemplarType = kAircraftExemplarType;
    mDefaultAutomataGroup = kAircraftGroup;
    mDefaultClassID = cVQMAircraft::kCLSID;
}

cVQMAircraftManager::~cVQMAircraftManager() = default;

bool cVQMAircraftManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID)
        return cVQMAutomataManager::QueryInterface(iid, out);
    *out = this;
    // The pointer handed out carries a reference that the caller must release.
    AddRef();
    return true;
}

bool cVQMAircraftManager::Init()
{
    if (mbInitialized)
        return true;
    // The base comes first, and the tuning is read last, once the manager's own members are set
    // up. A repeated Init leaves everything as it is.
    cVQMAutomataManager::Init();
    mpRunwayPropFilter = new cVQMBuildingPropFilter();
    mpRandom = &mRandom;
    HandleTuningParametersChanged();
    return true;
}

bool cVQMAircraftManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    // The aircraft themselves go with the base's automata.
    ReleaseHostedAircraft();
    mRunwayMarkers.clear();
    mClaimedPositions.clear();
    // From here GetRunwayPropFilter answers null, and the collision search then leaves out props.
    mpRunwayPropFilter = nullptr;
    cVQMAutomataManager::Shutdown();
    // Cleared only after the base has shut down, so the generator stays reachable while the
    // automata go. The comparison leaves the pointer alone if another manager has set it to its
    // own generator.
    if (mpRandom == &mRandom)
        mpRandom = nullptr;
    return true;
}

void cVQMAircraftManager::ReleaseHostedAircraft()
{
    // Drops the references to occupants and aircraft without calling Remove on the aircraft.
    mHostedAircraft.clear();
}

bool cVQMAircraftManager::HandleTuningParametersChanged()
{
    // The count limit is applied even when the exemplar cannot be loaded; in that case the minimum
    // zoom keeps its earlier value and the answer is still true.
    SetMaxCount(int32(sTuningParams.mMaxVehicles));
    cIHBPersistResourceManager* resources = WL::spRM;
    if (!resources)
        return true;
    const cHBPersistResourceKey key(kTuningExemplarType, kTuningExemplarGroup, kTuningExemplarInstance);
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(resources, key);
    if (!exemplar)
        return true;
    uint8 zoom = kDefaultAircraftMinZoom;
    if (const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, kPropAircraftMinZoom, zoom);
    // The property is one above the zoom, so a stored 3 gives 2.
    mMinZoom = uint8(zoom - 1);
    return true;
}

bool cVQMAircraftManager::AddAutomaton(cIVQMAutomaton* automaton)
{
    // Holds a reference to a newly made aircraft until the base call returns, so one that nobody
    // else has taken is destroyed here.
    cJXAutoRefCount<cIVQMAutomaton> made;
    if (!automaton)
    {
        made = MakeDefaultAircraft();
        automaton = made;
    }
    return cVQMAutomataManager::AddAutomaton(automaton);
}

cIVQMAutomaton* cVQMAircraftManager::MakeDefaultAircraft()
{
    // An even choice: draws above the threshold make a blimp, the others a
    // helicopter.
    if (mRandom.RandomUint32Uniform() > kBlimpDrawThreshold)
        return static_cast<cIVQMAutomaton*>(new cVQMBlimp(this, cHBPersistResourceKey{}));
    // Both kinds start with an empty model key and are returned without a reference for the
    // caller, who must take one, as AddAutomaton does.
    return static_cast<cIVQMAutomaton*>(new cVQMHelicopter(this, cHBPersistResourceKey{}));
}

bool cVQMAircraftManager::IsPositionClaimed(const cQ3DVector3& point) const
{
    return std::any_of(mClaimedPositions.begin(), mClaimedPositions.end(),
                       [&point](const cQ3DVector3& claimed) { return SamePoint(claimed, point); });
}

void cVQMAircraftManager::ClaimPosition(const cQ3DVector3& point)
{
    // Duplicates are not refused, so callers should ask IsPositionClaimed first. Two claims on one
    // point both end with a single ReleasePosition.
    mClaimedPositions.push_back(point);
}

void cVQMAircraftManager::ReleasePosition(const cQ3DVector3& point)
{
    std::erase_if(mClaimedPositions,
                  [&point](const cQ3DVector3& claimed) { return SamePoint(claimed, point); });
}

bool cVQMAircraftManager::DoMessage(cHBMessage&)
{
    // Messages of this older kind are not handled at all, not even passed to the base.
    return false;
}

bool cVQMAircraftManager::DoMessage(cIHBMessage2* message)
{
    const uint32 type = message->GetType();
    const bool inserted = type == kMsgOccupantInserted;
    if (inserted || type == kMsgOccupantRemoved)
    {
        // The casts hold only for the two occupant messages, which is why the type is tested
        // first. An occupant without a property holder cannot carry the ignore property and is
        // therefore handled.
        auto* occupant = static_cast<cIVQMOccupant*>(static_cast<cIHBMessage2Standard*>(message)->GetVoid1());
        const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
        if (occupant && !(holder && holder->HasProperty(kPropIgnoredByAircraft)))
            inserted ? HandleOccupantInserted(occupant) : HandleOccupantRemoved(occupant);
    }
    const bool handled = cVQMAutomataManager::DoMessage(message);
    // An insertion is reported as handled even if its occupant was ignored or null; for a removal
    // the base's answer decides. The base sees every message either way.
    return inserted || handled;
}
