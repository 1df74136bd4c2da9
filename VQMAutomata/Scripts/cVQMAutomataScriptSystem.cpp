/*
 * Runs the automata scripts once and then answers lookups from what they left behind. Init
 * registers for animation ticks, creates the built-in groups, runs the scripts and adds the
 * registry entries; Shutdown undoes this and empties the stores. Groups and controller templates
 * live in two member stores to which their lookups forward, while the drive keys are a map
 * searched here. One flag, mbInitialized, makes repeated calls of either phase do nothing, which
 * Release and the destructor depend on.
 */
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"

#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"

// Covers an object deleted without Release or an explicit Shutdown; after either, the flag makes
// this call return at once.
cVQMAutomataScriptSystem::~cVQMAutomataScriptSystem()
{
    Shutdown();
}

bool cVQMAutomataScriptSystem::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    // Each cast moves the pointer to the base asked for, so a plain this would not do. cIHBUnknown
    // goes through cIHBSerializable, one fixed base, so repeated queries give the same address.
    if (iid == cIVQMAutomataScriptSystem::kIID)
        *out = static_cast<cIVQMAutomataScriptSystem*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBMessageTarget::kIID)
        *out = static_cast<cIHBMessageTarget*>(this);
    else if (iid == cIHBUnknown::kIID || iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMAutomataScriptSystem::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMAutomataScriptSystem::Release()
{
    // The last reference's count stays at 1 while Shutdown runs, so code that adds and drops a
    // reference meanwhile takes it to 2 and back to 1 and does not start a second delete.
    if (mRefCount < 2)
    {
        Shutdown();
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMAutomataScriptSystem::Init()
{
    if (mbInitialized)
        return true;
    RegisterTicks(true);
    // Comes before the scripts, so that "vehicle" and "pedestrian" already exist when they run.
    CreateDefaultGroups();
    RunScripts();
    AddRegistryEntries();
    mbInitialized = true;
    return true;
}

bool cVQMAutomataScriptSystem::Shutdown()
{
    if (!mbInitialized)
        return true;
    RemoveRegistryEntries();
    // Ticks stop before the interpreter closes and the stores are emptied, so none can arrive at a
    // half-cleared system. Template pointers handed out earlier must not be used after the
    // clearing.
    RegisterTicks(false);
    CloseInterpreter();
    mControllerTemplates.Clear();
    mGroups.Clear();
    mDriveCommandKeys.clear();
    mbInitialized = false;
    return true;
}

void cVQMAutomataScriptSystem::RegisterTicks(bool on)
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    // Without a tick manager the system still works as a store; it just gets no ticks.
    if (!ticks)
        return;
    on ? ticks->AddTickableObject(this, kAnimationTickPriority)
       : ticks->RemoveTickableObject(this, kAnimationTickPriority);
}

void cVQMAutomataScriptSystem::CreateDefaultGroups()
{
    // The result is null when the name is taken, and then the existing group keeps its class.
    if (cVQMOccupantGroupTemplate* vehicle = CreateOccupantGroup(cJXString("vehicle"), kVehicleGroup, true))
        vehicle->mClassID = kVehicleClass;
    if (cVQMOccupantGroupTemplate* pedestrian =
            CreateOccupantGroup(cJXString("pedestrian"), kPedestrianGroup, true))
        pedestrian->mClassID = kPedestrianClass;
}

const cVQMOccupantGroupTemplate::tNameMap& cVQMAutomataScriptSystem::GetAutomataGroupMap() const
{
    return mGroups.GetAutomataGroupMap();
}

cVQMOccupantGroupTemplate* cVQMAutomataScriptSystem::GetAutomataGroup(const cJXString& name)
{
    return mGroups.GetAutomataGroup(name);
}

cVQMOccupantGroupTemplate* cVQMAutomataScriptSystem::GetAutomataGroup(uint32 groupID)
{
    return mGroups.GetOccupantGroup(groupID);
}

const cVQMOccupantGroupTemplate::tNameMap& cVQMAutomataScriptSystem::GetOccupantGroupNameMap() const
{
    return mGroups.GetOccupantGroupNameMap();
}

const cVQMOccupantGroupTemplate::tIDMap& cVQMAutomataScriptSystem::GetOccupantGroupIDMap() const
{
    return mGroups.GetOccupantGroupIDMap();
}

const std::vector<cVQMOccupantGroupTemplate*>&
cVQMAutomataScriptSystem::GetSpecialFilterOccupantGroups() const
{
    return mGroups.GetSpecialFilterOccupantGroups();
}

cVQMOccupantGroupTemplate* cVQMAutomataScriptSystem::GetOccupantGroup(const cJXString& name)
{
    return mGroups.GetOccupantGroup(name);
}

cVQMOccupantGroupTemplate* cVQMAutomataScriptSystem::GetOccupantGroup(uint32 groupID)
{
    return mGroups.GetOccupantGroup(groupID);
}

cVQMOccupantGroupTemplate* cVQMAutomataScriptSystem::CreateOccupantGroup(const cJXString& name,
                                                                         uint32 groupID, bool automataGroup)
{
    return mGroups.CreateOccupantGroup(name, groupID, automataGroup);
}

cIVQMAutomaton::ePlayerDriveCommand cVQMAutomataScriptSystem::GetDriveCommand(uint32 keyCode) const
{
    // Uses find because operator[] would add an entry for each unknown key and cannot be called in
    // a const method.
    const auto found = mDriveCommandKeys.find(keyCode);
    return found == mDriveCommandKeys.end() ? cIVQMAutomaton::kDriveCommandNone : found->second;
}

const cIVQMAutomataScriptSystem::tControllerTemplateMap&
cVQMAutomataScriptSystem::GetControllerTemplateMap() const
{
    return mControllerTemplates.GetControllerTemplateMap();
}

tControllerTemplate* cVQMAutomataScriptSystem::CreateControllerTemplate(const cJXString& name, uint32 kind)
{
    return mControllerTemplates.CreateControllerTemplate(name, kind);
}

const tControllerTemplate* cVQMAutomataScriptSystem::GetControllerTemplate(const cJXString& name)
{
    return mControllerTemplates.GetControllerTemplate(name);
}

const std::vector<uint32>& cVQMAutomataScriptSystem::GetTrackBuildingGroups() const
{
    return mGroups.GetTrackBuildingGroups();
}

bool cVQMAutomataScriptSystem::DoMessage(cIHBMessage2* message)
{
    if (message)
        message->GetType();
    return true;
}

bool cVQMAutomataScriptSystem::DoMessage(cHBMessage& message)
{
    return message.mType == kClaimedWindowMessage;
}

// Stores only a version, because the groups and templates come from the scripts again at Init.
bool cVQMAutomataScriptSystem::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    return !stream.GetError();
}

bool cVQMAutomataScriptSystem::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Any version but the current one is refused, older ones included.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    return !stream.GetError();
}
