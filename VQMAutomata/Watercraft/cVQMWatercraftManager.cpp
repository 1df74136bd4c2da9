/*
 * Starts and stops the boat manager, takes in the messages that concern it and runs its share of
 * the animation tick. DoMessage changes the tables or sets a flag, and DoAnimationTick later acts
 * on them by making, re-routing and retiring boats. Boats made through CreateAutomaton are refused
 * at occupied points and outside the city, and RemoveAutomaton clears a boat from the manager's
 * own tables before the base removes it. One flag pairs Init with Shutdown, and the random source
 * is set between them.
 */
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMWatercraftManager::cVQMWatercraftManager()
{
    mExemplarType = kExemplarKind;
    mDefaultAutomataGroup = kDefaultGroup;
    mDefaultClassID = cVQMWatercraft::kCLSID;
}

cVQMWatercraftManager::~cVQMWatercraftManager() = default;

bool cVQMWatercraftManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMAutomataManager::QueryInterface(iid, out);
    *out = this;
    AddRef();
    return true;
}

bool cVQMWatercraftManager::Init()
{
    // A repeated call returns early, so the route message is not registered for twice.
    if (mbWatercraftInitialized)
        return true;
    cVQMAutomataManager::Init();
    if (cIHBMessageServer2* server = WL::spMS2)
        server->AddNotification(this, kMsgFerryRoutesChanged);
    mpRandom = &mRandom;
    if (mAutomataCount != 0)
        DestroyAutomata();
    SetMaxCount(kInitialMaxCount);
    HandleTuningParametersChanged();
    mbWatercraftInitialized = true;
    return true;
}

bool cVQMWatercraftManager::Shutdown()
{
    if (!mbWatercraftInitialized)
        return true;
    if (cIHBMessageServer2* server = WL::spMS2)
        server->RemoveNotification(this, kMsgFerryRoutesChanged);
    // The tables hold counted references to lots, props and boats, so they let go of them before
    // the base shuts down.
    mFerryTerminals.clear();
    mMarinaBoats.clear();
    mLaunchProps.clear();
    mEdgeBoats.clear();
    cVQMAutomataManager::Shutdown();
    mpRandom = nullptr;
    mbWatercraftInitialized = false;
    return true;
}

bool cVQMWatercraftManager::HandleTuningParametersChanged()
{
    SetMaxCount(int32(sTuningParams.mMaxWatercraft));
    uint8 zoom = 0;
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningExemplarType, kTuningExemplarGroup, kTuningExemplarInstance});
    const bool stored = exemplar && cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                                      kPropertyMinZoom, zoom);
    // The property holds one more than the zoom wanted: a stored 3 gives 2. With no exemplar or no
    // property the minimum is 0.
    mMinZoom = stored ? uint8(zoom - 1) : 0;
    return true;
}

bool cVQMWatercraftManager::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    bool handled = false;
    const uint32 type = message->GetType();
    auto* occupant = static_cast<cIVQMOccupant*>(static_cast<cIHBMessage2Standard*>(message)->GetVoid1());
    // Sets a flag alone; several such messages before the next tick cost one UpdateFerryRoutes
    // call.
    if (type == kMsgFerryRoutesChanged)
        mbFerryRoutesChanged = handled = true;
    else if (type == kMsgOccupantInserted && occupant && !HasProperty(occupant, kPropertyIgnored))
        HandleOccupantInserted(occupant), handled = true;
    else if (type == kMsgOccupantRemoved && occupant && !HasProperty(occupant, kPropertyIgnored))
        HandleOccupantRemoved(occupant), handled = true;
    // The base call stands first because || would skip it once handled is true.
    return cVQMAutomataManager::DoMessage(message) || handled;
}

bool cVQMWatercraftManager::AddAutomaton(cIVQMAutomaton* automaton)
{
    if (automaton)
        return cVQMAutomataManager::AddAutomaton(automaton);
    cJXAutoRefCount<cVQMWatercraft> boat(new cVQMWatercraft(this, cHBPersistResourceKey{}));
    return cVQMAutomataManager::AddAutomaton(boat);
}

bool cVQMWatercraftManager::RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately)
{
    // The reference keeps the boat alive while ForgetBoat empties the tables that hold it.
    cJXAutoRefCount<cVQMWatercraft> boat;
    if (automaton && automaton->QueryInterface(cVQMWatercraft::kCLSID, boat.AsPPVoidParam()) && boat)
        ForgetBoat(boat);
    return cVQMAutomataManager::RemoveAutomaton(automaton, immediately);
}

cIVQMAutomaton* cVQMWatercraftManager::CreateAutomaton(uint32 group, const cQ3DVector3& position,
                                                       uint32 flags, const cHBPersistResourceKey& key,
                                                       cIHBMessageTarget2* target, uint8 priority,
                                                       const cQ3DVector3*)
{
    if (LookForBoatsAtPosition(position, nullptr) || !PositionInsideCity(position, 0))
        return nullptr;
    return cVQMAutomataManager::CreateAutomaton(group, position, flags, key, target, priority, nullptr);
}

bool cVQMWatercraftManager::DoAnimationTick(uint32 tick, float milliseconds)
{
    // A non-zero modifier skips the manager's own work for this tick, so its clocks stand still
    // too while the base goes on ticking.
    if (CalculateSimSpeedModifier())
        return cVQMAutomataManager::DoAnimationTick(tick, milliseconds);
    CleanUpDockingRights(milliseconds);
    // Advanced before UpdateFerryRoutes, which measures the grace of unlisted routes by it. Routes
    // are updated before the creation pass, so that a route just added can get its ferry in the
    // same tick.
    mfFerryRoutesClockMs += milliseconds;
    if (!IsDrivingMode())
        ResolveCrossingPaths();
    PopulateVisibleArea(milliseconds);
    if (mbFerryRoutesChanged)
        UpdateFerryRoutes();
    RunFerryCreationPass(milliseconds);
    CreateMarinaBoats();
    return cVQMAutomataManager::DoAnimationTick(tick, milliseconds);
}
