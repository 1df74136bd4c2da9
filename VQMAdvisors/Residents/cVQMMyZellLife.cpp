/*
 * Brings a resident up, restores it from its saved record, and shuts it down or removes it from
 * the game. Init runs the advisor's own set-up first, then rebuilds what depends on the record,
 * and applies the tuning last. The resident holds one script table by reference, and
 * ActivateLuaContext puts that table under a global name common to all residents, so it has to run
 * before a script reads this resident. Shutdown lets go of everything and returns the fields to
 * values from which Init can start again.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace nsMyZellLife
{
using tRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

constexpr const char* kAgentNodeName = cIVQMMyZellAgentSimulator::kRegistryNodeName;
constexpr const char* kAgeValueName = "age";
constexpr const char* kNameValueName = "name";
constexpr const char* kScriptGlobal = "myzell";

// Scripts only learn whether the resident has a name entry; the text is the
// resident's to show.
bool NameExchange(void* datum, cIHBVariant& value, bool set, cIVQMGameDataRegistry* registry)
{
    // A write is reported as done but changes nothing, in keeping with the read-only flag the
    // entry is registered with.
    if (set)
        return true;
    value.SetValBool(registry && registry->GetEntryContext(registry->GetEntryID(datum)) != nullptr);
    return true;
}

cIHBUnknown* AgentSimulator()
{
    cIVQMCity* city = WL::spCity;
    return city ? city->GetMyZellAgentSimulator() : nullptr;
}
} // namespace nsMyZellLife

bool cVQMMyZell::Init(int32 tableIndex)
{
    mBalloonTimer.Reset();
    mBalloonTimer.Start();
    if (!cVQMAdvisor::Init(tableIndex))
        return false;
    cIVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    // The scripting context has to be in place before the restore and the tuning below, since both
    // use it.
    mpLua = system ? system->GetScriptingContext() : nullptr;
    load_name_texts();
    if (mRecord.state != kNotInCity)
        restore_saved_life();
    init_balloons();
    // Runs after restore_saved_life so that a dispatch made there also receives the tuned limits.
    init_from_tuning();
    return true;
}

void cVQMMyZell::restore_saved_life()
{
    // Records older than the saved dispatch get a new one, with the home and
    // workplace the resident knows.
    const bool dispatchMade = !mRecord.dispatch;
    if (dispatchMade)
    {
        make_dispatch();
        mRecord.dispatch->Init();
    }
    update_home_lot();
    mJobCity = nullptr;
    mbCheckCommutePending = false;
    // Tiles 0, 0 stand for no neighbour city. A record without a building and with tiles 3, 0
    // therefore has its job next door, while one with 0, 0 has no job to look up in the region.
    const bool jobInCity = mRecord.job || (mRecord.jobCityTileX == 0 && mRecord.jobCityTileZ == 0);
    cIVQMApp* app = WL::spVQM;
    cIVQMRegion* region = app && !jobInCity ? app->GetRegion() : nullptr;
    if (cIVQMRegion::tCityHolder* holder =
            region ? region->GetCity(mRecord.jobCityTileX, mRecord.jobCityTileZ) : nullptr)
        mJobCity = *holder;
    // The check is left pending for every job outside the city, even when the region could not
    // supply the city itself.
    mbCheckCommutePending = !jobInCity;
    // Only a new dispatch needs to be told the home and workplace; one that came with the record
    // is left with the destinations it has.
    if (dispatchMade)
    {
        cVQMMyZellDispatch::cLocation home;
        home.SetByOccupant(mRecord.residence ? mRecord.residence->AsOccupant() : nullptr);
        mRecord.dispatch->SetDefaultDestination(home);
        if (mRecord.job)
            ChangeJob(mRecord.job);
    }
    UpdateVariables();
    ActivateLuaContext();
}

void cVQMMyZell::update_home_lot()
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMOccupant* home = mRecord.residence ? mRecord.residence->AsOccupant() : nullptr;
    // mHomeLot is null whenever the lot manager, the home or its lot is missing, and
    // LocalTrafficCongestion then answers 0.
    mHomeLot = lots && home ? lots->GetOccupantLot(home) : nullptr;
}

void cVQMMyZell::load_name_texts()
{
    mEmptyText.FromChar("");
    // Each text is loaded only while it is empty. Shutdown empties them, so the next Init loads
    // them afresh.
    if (mUnemployedText.Strlen() == 0)
        VQMLoadString(mUnemployedText, kTextGroup, kUnemployedText, WL::spStringDetokenizer);
    if (mRetiredText.Strlen() == 0)
        VQMLoadString(mRetiredText, kTextGroup, kRetiredText, WL::spStringDetokenizer);
}

void cVQMMyZell::init_from_tuning()
{
    mTuning.Read(mpLua);
    mLocalAreaSize = mTuning.tripMinLocalAreaSize;
    mDefaultCarModel = mTuning.tripDefaultCarModelInstanceID;
    tune_balloon_window();
    cVQMMyZellDispatch* dispatch = mRecord.dispatch;
    // The resident's own copies are already set by now; without a dispatch only the trip limits
    // are skipped.
    if (!dispatch)
        return;
    dispatch->SetMinimumTimeAtLocation(mTuning.tripMinTimeAtLocation);
    dispatch->SetMinimumTimeAtTransitSwitch(mTuning.tripMinTimeAtSwitch);
    dispatch->SetMinimumIdleTime(mTuning.tripMinTimeIdling);
    dispatch->SetProximityMinimum(mTuning.tripDestinationProximityMin);
    dispatch->SetApproachDistance(mTuning.tripDestinationApproachDistance);
}

void cVQMMyZell::add_registry_entries()
{
    using namespace nsMyZellLife;
    tRegistryPtr registry;
    cIHBUnknown* agents = AgentSimulator();
    if (!registry || !agents)
        return;
    // The node for the agents is keyed by the simulator they share, so the first resident to
    // register creates it and later ones find it.
    cIVQMGameDataRegistry::tEntryID agentsNode = registry->GetEntryID(agents);
    if (!agentsNode)
        agentsNode =
            registry->AddChildEntry(agents, kAgentNodeName, registry->GetRootNodeEntry(), 0, nullptr);
    // The entry is keyed by address, and a class with several bases has several. Adding and
    // removing both convert to cIVQMMyZell so that remove_registry_entries finds the same entry.
    cIHBUnknown* self = static_cast<cIVQMMyZell*>(this);
    const cIVQMGameDataRegistry::tEntryID node = registry->AddChildEntry(self, "", agentsNode, 0, nullptr);
    if (!node)
        return;
    registry->AddChildEntry(&mRecord.age, kAgeValueName,
                            nsIVQMGameDataRegistry::GenericValueExchnageFuncUint8, node, 0, nullptr);
    registry->AddChildEntry(static_cast<cIHBString*>(&mPersonalName), kNameValueName, NameExchange, node,
                            cIVQMGameDataRegistry::kEntryFlagReadOnly, self);
}

void cVQMMyZell::remove_registry_entries()
{
    nsMyZellLife::tRegistryPtr registry;
    if (registry)
        registry->RemoveChildEntry(static_cast<cIVQMMyZell*>(this));
}

bool cVQMMyZell::CreateLuaTable()
{
    if (!mpLua)
        return false;
    mpLua->NewTable();
    // Ref takes the new table off the Lua stack and keeps it from being collected until Shutdown
    // calls Unref. The number it returns is the resident's only hold on the table.
    mScriptTableRef = mpLua->Ref(1);
    UpdateTripVariables(-1, -1, -1, -1, true);
    return mScriptTableRef > 0;
}

bool cVQMMyZell::HasScriptTable()
{
    if (!mpLua)
        return false;
    // Only 0 means not yet tried. A negative reference from a failed attempt is not tried again
    // until Shutdown sets it back to 0.
    if (mScriptTableRef == 0)
        CreateLuaTable();
    return mScriptTableRef > 0;
}

bool cVQMMyZell::ActivateLuaContext()
{
    if (!HasScriptTable())
        return false;
    // GetRef pushes the table and SetGlobal takes it off again, so the stack is left level. The
    // global then names this resident until another one activates its own table.
    mpLua->GetRef(mScriptTableRef);
    mpLua->SetGlobal(nsMyZellLife::kScriptGlobal);
    return true;
}

bool cVQMMyZell::CommandWouldTrigger(uint32 commandID)
{
    if (mRecord.state == kNotInCity)
        return false;
    // The base class evaluates the command against scripts, so the global has to name this
    // resident first or they would see whichever was activated last.
    ActivateLuaContext();
    return cVQMAdvisor::CommandWouldTrigger(commandID);
}

bool cVQMMyZell::Shutdown()
{
    // The flag lets this part run once per set-up, so a second Shutdown does not remove the
    // registry entries or the message notifications again.
    if (mbBalloonsInitialised)
    {
        remove_registry_entries();
        release_dispatch();
        stop_balloon_window();
        follow_balloon_messages(false);
        clear_balloons();
        mbBalloonsInitialised = false;
    }
    mEmptyText.FromChar("");
    mUnemployedText.FromChar("");
    mRetiredText.FromChar("");
    mRecord.residence = nullptr;
    mHomeLot = nullptr;
    mRecord.job = nullptr;
    mJobCity = nullptr;
    mRecord.jobCityTileX = mRecord.jobCityTileZ = 0;
    release_residence_callout();
    if (mFollowedAutomaton)
        mFollowedAutomaton->Remove(false);
    mFollowedAutomaton = nullptr;
    for (cJXAutoRefCount<cJXString>* text :
         {&mHomeName, &mJobName, &mJobTitle, &mJobCityName, &mComposedName})
        *text = nullptr;
    RemoveHomeSound();
    // The table is given back while mpLua is still set; once the pointer is cleared below, the
    // reference could no longer be released.
    if (mpLua && mScriptTableRef > 0)
        mpLua->Unref(mScriptTableRef);
    mScriptTableRef = 0;
    mLocalBuildings.clear();
    mbLocalBuildingsBuilt = false;
    mGhostEffect = nullptr;
    mpLua = nullptr;
    mRecord.state = kNotInCity;
    release_pylon();
    mbDispatchToolActive = false;
    return cVQMAdvisor::Shutdown();
}

bool cVQMMyZell::DeleteFromGame()
{
    if (mRecord.dispatch)
        mRecord.dispatch->Shutdown();
    release_pylon();
    mRecord.carModelKey = {};
    mRecord.pedestrianModelKey = {};
    MoveOut();
    mRecord.state = kNotInCity;
    // HideLocation, unlike ShowLocation, does not test the state, so it still works after
    // kNotInCity has been set.
    HideLocation();
    reset_advisor_state();
    send_residents_changed();
    return true;
}

void cVQMMyZell::reset_advisor_state()
{
    // Name and table index are copied out before the advisor is shut down and then put back. The
    // calls name cVQMAdvisor explicitly, so the resident's own Shutdown and Init do not run and
    // its dispatch and script table are not touched here.
    const cJXString name(cVQMAdvisor::GetPersonalName());
    const int32 tableIndex = mTableIndex;
    cVQMAdvisor::Shutdown();
    cVQMAdvisor::Init(tableIndex);
    init_balloons();
    SetPersonalName(name);
}

void cVQMMyZell::make_dispatch()
{
    mRecord.dispatch = cJXAutoRefCount<cVQMMyZellDispatch>(new cVQMMyZellDispatch(this));
}

void cVQMMyZell::release_dispatch()
{
    if (mRecord.dispatch)
        mRecord.dispatch->Shutdown();
    mRecord.dispatch = nullptr;
}

void cVQMMyZell::release_pylon()
{
    if (mRecord.pylon)
        mRecord.pylon->Shutdown();
    mRecord.pylon = nullptr;
    mRecord.pylonLocked = false;
}

// Tells the dispatch about the workplace but does not set mRecord.job; take_job does that from the
// destination stored here. A null building is passed on as a location without an occupant.
bool cVQMMyZell::ChangeJob(cIVQMBuildingOccupant* building)
{
    if (!mRecord.dispatch)
        return false;
    cVQMMyZellDispatch::cLocation workplace;
    workplace.SetByOccupant(building ? building->AsOccupant() : nullptr);
    // DispatchCommute ignores a stored destination without this mark and would send the resident
    // on an open commute instead.
    workplace.byCommute = true;
    return mRecord.dispatch->SetCurrentCommuteDestination(workplace, true);
}
