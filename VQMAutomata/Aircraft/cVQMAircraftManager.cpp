#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMAutomata/Aircraft/cVQMBlimp.h"
#include "VQMAutomata/Aircraft/cVQMBuildingPropFilter.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"

namespace
{
// The tuning exemplar's minimum zoom of aircraft, one above the zoom.
constexpr uint32 kPropAircraftMinZoom = 0x4998C91A;
constexpr uint8 kDefaultAircraftMinZoom = 1;
// Draws above this make a blimp rather than a helicopter.
constexpr uint32 kBlimpDrawThreshold = 0x7FFFFFFE;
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
    AddRef();
    return true;
}

bool cVQMAircraftManager::Init()
{
    if (mbInitialized)
        return true;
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
    mpRunwayPropFilter = nullptr;
    cVQMAutomataManager::Shutdown();
    if (mpRandom == &mRandom)
        mpRandom = nullptr;
    return true;
}

void cVQMAircraftManager::ReleaseHostedAircraft()
{
    mHostedAircraft.clear();
}

bool cVQMAircraftManager::HandleTuningParametersChanged()
{
    SetMaxCount(int32(sTuningParams.mMaxVehicles));
    cIHBPersistResourceManager* resources = WL::spRM;
    if (!resources)
        return true;
    const cHBPersistResourceKey key(kTuningExemplarType, kTuningExemplarGroup, kTuningExemplarInstance);
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!resources->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) ||
        !exemplar)
        return true;
    uint8 zoom = kDefaultAircraftMinZoom;
    if (const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, kPropAircraftMinZoom, zoom);
    mMinZoom = uint8(zoom - 1);
    return true;
}

bool cVQMAircraftManager::AddAutomaton(cIVQMAutomaton* automaton)
{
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
    // helicopter. Until helicopters fly their half makes a blimp as well;
    // the draw is taken all the same, so that later draws do not shift.
    const bool blimpDrawn = mRandom.RandomUint32Uniform() > kBlimpDrawThreshold;
    static_cast<void>(blimpDrawn);
    return static_cast<cIVQMAutomaton*>(new cVQMBlimp(this, cHBPersistResourceKey{}));
}

bool cVQMAircraftManager::DoMessage(cHBMessage&)
{
    return false;
}

bool cVQMAircraftManager::DoMessage(cIHBMessage2* message)
{
    const uint32 type = message->GetType();
    const bool inserted = type == kMsgOccupantInserted;
    if (inserted || type == kMsgOccupantRemoved)
    {
        auto* occupant = static_cast<cIVQMOccupant*>(static_cast<cIHBMessage2Standard*>(message)->GetVoid1());
        const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
        if (occupant && !(holder && holder->HasProperty(kPropIgnoredByAircraft)))
            inserted ? HandleOccupantInserted(occupant) : HandleOccupantRemoved(occupant);
    }
    const bool handled = cVQMAutomataManager::DoMessage(message);
    return inserted || handled;
}
