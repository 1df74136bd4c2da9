/*
 * Holds six counted resident slots, filled from the advisor system, and hands city messages on to
 * the residents in them. Init fills the slots before it subscribes to messages and publishes the
 * script calls; Shutdown withdraws the script calls and the subscriptions before it empties the
 * slots. DoMessage unpacks a message and passes it on, mostly through for_each_ordinary, which
 * leaves out the street resident in slot 5. The panel and move-in methods work on the ordinary
 * slots 0 to 4 as well, while the location methods and the script calls reach all six.
 */
#include "VQMAdvisors/Residents/cVQMMyZellAgentSimulator.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsMyZellAgents
{
using tRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;
using tLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// Both subscribe and unsubscribe walk this list, so the two stay in step. A type added here also
// needs a case in DoMessage, or it arrives and is ignored there.
constexpr uint32 kMessages[] = {
    cVQMMyZellAgentSimulator::kMsgOccupantInserted,
    cVQMMyZellAgentSimulator::kMsgOccupantChanged,
    cVQMMyZellAgentSimulator::kMsgOccupantRemoved,
    cVQMMyZellAgentSimulator::kMsgViewRotatedOrZoomed,
    cVQMMyZellAgentSimulator::kMsgViewScrolled,
    cVQMMyZellAgentSimulator::kMsgHourChanged,
    cVQMMyZellAgentSimulator::kMsgAdviceCommand,
    cVQMMyZellAgentSimulator::kMsgDisasterBegun,
    cVQMMyZellAgentSimulator::kMsgPipeBurst,
    cVQMMyZellAgentSimulator::kMsgTornado,
    cVQMMyZellAgentSimulator::kMsgNeighborConnectionRemoved,
};
constexpr uint32 kResultParameter = 0;

cVQMMyZellAgentSimulator* EntryContext(void* datum, cIVQMGameDataRegistry* registry)
{
    return nsIVQMGameDataRegistry::CallContext<cVQMMyZellAgentSimulator>(datum, registry);
}

template <class tSet> void SetResult(cIHBCommandParameterSet* out, tSet set)
{
    nsIVQMGameDataRegistry::SetCallResult(out, kResultParameter, set);
}

// "get_zell": the resident of the slot given as the first input.
bool GetZell(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
             cIVQMGameDataRegistry* registry)
{
    cVQMMyZellAgentSimulator* agents = EntryContext(datum, registry);
    cIHBVariant* input = in ? in->GetParameter(0) : nullptr;
    int64 index = -1;
    // The range is tested in 64 bits, before the cast to int32, so an input of 4294967296 is
    // refused rather than folded into slot 0. A missing or unreadable input, -3 and 6 all become
    // -1, which yields a null resident and a false return; 5 reaches the street resident.
    if (!input || !input->GetValSint64(index) || index < 0 || index >= cVQMMyZellAgentSimulator::kSlotCount)
        index = -1;
    cIVQMMyZell* resident = agents && index >= 0 ? agents->GetSlot(int32(index)) : nullptr;
    SetResult(out, [resident](cJXVariant& value) { value.SetValUnknown(resident); });
    return resident != nullptr;
}

// "get_count": the number of slots.
bool GetCount(void* datum, cIHBCommandParameterSet*, cIHBCommandParameterSet* out,
              cIVQMGameDataRegistry* registry)
{
    const int32 count = EntryContext(datum, registry) ? cVQMMyZellAgentSimulator::kSlotCount : 0;
    SetResult(out, [count](cJXVariant& value) { value.SetValSint32(count); });
    return count > 0;
}

// The pointer returned is borrowed from held, so it is good for as long as the caller keeps held
// alive.
cIVQMMyZell* AsMyZell(cIHBUnknown* object, cJXAutoRefCount<cIVQMMyZell>& held)
{
    if (!object || !object->QueryInterface(cIVQMMyZell::kIID, held.AsPPVoidParam()))
        return nullptr;
    return held;
}
} // namespace nsMyZellAgents

bool cVQMMyZellAgentSimulator::Init()
{
    // A repeated Init does nothing, so residents are not collected into the slots twice.
    if (mbInitialised)
        return true;
    // Must come before collect_residents, which reaches the advisor system through mCity.
    mCity = WL::spCity;
    collect_residents();
    subscribe();
    add_registry_entries();
    // Set even when the city, the message server or the registry is absent: each step above then
    // returns early by itself, and Init still succeeds.
    mbInitialised = true;
    return true;
}

void cVQMMyZellAgentSimulator::collect_residents()
{
    cIVQMAdvisorSystem* system = mCity ? mCity->GetAdvisorSystem() : nullptr;
    if (!system)
        return;
    // Ordinary residents take slots 0 to 4 in the order GetAdvisors gives them, and the street
    // resident does not use up a number. Advisors 12, 30 and 14, if all are residents, land in
    // slots 0, 5 and 1. A sixth ordinary resident gets no slot and is logged.
    int32 nextOrdinary = 0;
    for (const auto& [id, advisor] : system->GetAdvisors())
    {
        cJXAutoRefCount<cIVQMMyZell> resident;
        if (!nsMyZellAgents::AsMyZell(advisor, resident))
            continue;
        if (id == kStreetResidentAdvisorID)
            mSlots[kStreetResidentSlot] = resident;
        else if (nextOrdinary < kOrdinarySlots)
            mSlots[size_t(nextOrdinary++)] = resident;
        else if (nsMyZellAgents::tLogPtr log; log)
            // The advisor scripts name more residents than there are slots.
            log->Output("Advisors", "Resident advisor %d left out: all %d resident slots are taken\n",
                        int(id), int(kOrdinarySlots));
    }
}

void cVQMMyZellAgentSimulator::subscribe()
{
    // The server pointer doubles as the mark of a live subscription, so a second call adds no
    // duplicate notifications.
    if (mMessageServer)
        return;
    mMessageServer = WL::spMS2;
    if (!mMessageServer)
        return;
    for (uint32 type : nsMyZellAgents::kMessages)
        mMessageServer->AddNotification(this, type);
}

void cVQMMyZellAgentSimulator::unsubscribe()
{
    if (!mMessageServer)
        return;
    for (uint32 type : nsMyZellAgents::kMessages)
        mMessageServer->RemoveNotification(this, type);
    // Cleared so that a later Init can subscribe again.
    mMessageServer = nullptr;
}

void cVQMMyZellAgentSimulator::add_registry_entries()
{
    nsMyZellAgents::tRegistryPtr registry;
    if (!registry)
        return;
    // The address of this base is the key of the node. remove_registry_entries passes the same
    // cast, because in an object with several bases another base pointer may hold a different
    // address and miss the node.
    cIHBUnknown* self = static_cast<cIVQMMyZellAgentSimulator*>(this);
    // The first resident to start may have made the node already.
    const cIVQMGameDataRegistry::tEntryID node =
        registry->AddChildEntry(self, kRegistryNodeName, registry->GetRootNodeEntry(), 0, nullptr);
    if (!node)
        return;
    // Calls and names are paired by index, so a new call needs its name at the same place in the
    // second array. The loop takes its length from the calls.
    const cIVQMGameDataRegistry::tValueCall calls[] = {nsMyZellAgents::GetZell, nsMyZellAgents::GetCount};
    const char* names[] = {"get_zell", "get_count"};
    for (size_t index = 0; index < std::size(calls); ++index)
        registry->AddChildEntry(reinterpret_cast<void*>(calls[index]), names[index], calls[index], node,
                                cIVQMGameDataRegistry::kEntryFlagCall, this);
}

void cVQMMyZellAgentSimulator::remove_registry_entries()
{
    if (nsMyZellAgents::tRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIVQMMyZellAgentSimulator*>(this));
}

bool cVQMMyZellAgentSimulator::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Scripts and messages are cut off before the slots are emptied, so neither can reach this
    // object while its residents are being released.
    remove_registry_entries();
    unsubscribe();
    mCity = nullptr;
    for (cJXAutoRefCount<cIVQMMyZell>& slot : mSlots)
        slot = nullptr;
    mbInitialised = false;
    return true;
}

cIVQMMyZell* cVQMMyZellAgentSimulator::GetSlot(int32 index) const
{
    return index >= 0 && index < kSlotCount ? static_cast<cIVQMMyZell*>(mSlots[size_t(index)]) : nullptr;
}

// The copied array holds its own references, so a resident dropped from mSlots during the pass
// stays alive until the pass ends and is still called. Empty slots are skipped.
void cVQMMyZellAgentSimulator::for_each_ordinary(const std::function<void(cIVQMMyZell&)>& call) const
{
    // A copy: a resident's reaction may change the slots.
    const auto slots = mSlots;
    for (int32 index = 0; index < kOrdinarySlots; ++index)
        if (cIVQMMyZell* resident = slots[size_t(index)])
            call(*resident);
}

// The list is cleared first, so nothing from an earlier call remains. False means that no ordinary
// resident is active.
bool cVQMMyZellAgentSimulator::GetActiveMyZells(tMyZellList& out)
{
    out.clear();
    for_each_ordinary(
        [&out](cIVQMMyZell& resident)
        {
            if (resident.IsActive())
                out.emplace_back(&resident);
        });
    return !out.empty();
}

void cVQMMyZellAgentSimulator::MoveIn(const cIHBString& name, bool male, uint8 sign, const cIHBString& bio,
                                      uint32 bitmapID, const cIHBString& bitmapFile, uint8 slot)
{
    // The first ordinary resident that is present and inactive gets the new identity. With slots 0
    // and 1 active, slot 2 empty and slot 3 inactive, the one in slot 3 moves in. The slot
    // argument does not choose the array index; it is passed on to the resident. If nobody is
    // free, the call changes nothing.
    for (int32 index = 0; index < kOrdinarySlots; ++index)
        if (cJXAutoRefCount<cIVQMMyZell> resident = mSlots[size_t(index)]; resident && !resident->IsActive())
        {
            resident->MoveIn(slot, name, male, sign, bio, bitmapID, bitmapFile);
            return;
        }
}

// A null argument shows everyone; otherwise the tracked resident is shown and the others are
// hidden. The pass covers the street resident too, and the copied slots keep the residents alive
// while their display changes.
void cVQMMyZellAgentSimulator::TrackLocation(cIVQMMyZell* tracked)
{
    const auto slots = mSlots;
    for (cIVQMMyZell* resident : slots)
    {
        if (!resident)
            continue;
        const bool shown = !tracked || resident == tracked;
        if (shown)
        {
            resident->ShowResidence();
            resident->ShowLocation();
        }
        else
        {
            resident->HideResidence();
            resident->HideLocation();
        }
        resident->SetPylonVisibility(shown);
    }
}

void cVQMMyZellAgentSimulator::HideLocation()
{
    // Covers slot 5 as well, so it undoes what TrackLocation has shown for the street resident.
    const auto slots = mSlots;
    for (cIVQMMyZell* resident : slots)
        if (resident)
        {
            resident->HideResidence();
            resident->HideLocation();
            resident->SetPylonVisibility(false);
        }
}

// Compares building pointers for identity. If two residents share a building, the one in the lower
// slot is returned, without an added reference.
cIVQMMyZell* cVQMMyZellAgentSimulator::MyZellLivesHere(cIVQMBuildingOccupant* building)
{
    for (int32 index = 0; index < kOrdinarySlots; ++index)
        if (cIVQMMyZell* resident = mSlots[size_t(index)]; resident && resident->GetResidence() == building)
            return resident;
    return nullptr;
}

void cVQMMyZellAgentSimulator::CancelMoveIn()
{
    cVQMMyZell::CancelViewInput();
}

// The argument is the number a resident reports through GetSlot, while mPanelSlot keeps the array
// index. If the resident in mSlots[2] reports 4, a call with 4 stores 2. Without a match the value
// stays -1, and GetActiveUIPanelZell then returns null.
void cVQMMyZellAgentSimulator::SetActiveUIPanelZell(int32 slot)
{
    mPanelSlot = -1;
    for (int32 index = 0; index < kOrdinarySlots; ++index)
        if (cIVQMMyZell* resident = mSlots[size_t(index)]; resident && resident->GetSlot() == slot)
        {
            mPanelSlot = index;
            return;
        }
}

cIVQMMyZell* cVQMMyZellAgentSimulator::GetActiveUIPanelZell(int32& index)
{
    if (mPanelSlot < 0 || mPanelSlot >= kSlotCount)
        return nullptr;
    // Written only once a panel slot is known to be set; on the early return the caller's variable
    // keeps its old value.
    index = mPanelSlot;
    return mSlots[size_t(mPanelSlot)];
}

bool cVQMMyZellAgentSimulator::Write(cIHBOStream& stream) const
{
    return stream.SetUint16(kRecordVersion) && !stream.GetError();
}

bool cVQMMyZellAgentSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The version must match exactly, so a record marked 2 is refused. The slots are not touched
    // by reading.
    return stream.GetUint16(version) && version == kRecordVersion && !stream.GetError();
}

uint32 cVQMMyZellAgentSimulator::GetHBCLSID() const
{
    return kCLSID;
}

// Answers true in every case, also for a null message, one without the standard interface or an
// unknown type. The counted pointer holds the standard interface until the dispatch is over, which
// the reference data relies on.
bool cVQMMyZellAgentSimulator::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    cIHBMessage2Standard& data = *standard;
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
        on_occupant_inserted(data);
        break;
    case kMsgOccupantChanged:
        // The interface query alone decides whether the changed occupant is a building; the type
        // in Data3, which the insert and removal handlers check, is not consulted here.
        if (cJXAutoRefCount<cIVQMBuildingOccupant> building;
            data.GetIHBUnknown() &&
            data.GetIHBUnknown()->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
            for_each_ordinary([&building](cIVQMMyZell& resident) { resident.DoBuildingChanged(building); });
        break;
    case kMsgOccupantRemoved:
        on_occupant_removed(data);
        break;
    case kMsgHourChanged:
        on_hour(int32(data.GetData2()));
        break;
    // Goes to the one resident carried by the message instead of the ordinary slots, so the street
    // resident can receive it too.
    case kMsgAdviceCommand:
        if (cJXAutoRefCount<cIVQMMyZell> resident; nsMyZellAgents::AsMyZell(data.GetIHBUnknown(), resident))
            resident->DoScriptCommand(int32(data.GetData1()));
        break;
    case kMsgDisasterBegun:
        on_disaster(data);
        break;
    // A pipe burst carries its cell in Data1 and Data2, whereas a tornado has it in Data2 and
    // Data3.
    case kMsgPipeBurst:
        at_cell(int32(data.GetData1()), int32(data.GetData2()), &cIVQMMyZell::DoPipeBurst);
        break;
    case kMsgTornado:
        at_cell(int32(data.GetData2()), int32(data.GetData3()), &cIVQMMyZell::DoTornado);
        break;
    // Residents get the tile numbers as they are here, without the conversion to a position that
    // at_cell makes.
    case kMsgNeighborConnectionRemoved:
    {
        const int32 tileX = int32(data.GetData2());
        const int32 tileZ = int32(data.GetData3());
        for_each_ordinary([=](cIVQMMyZell& resident) { resident.DoNeighborConnectionRemoved(tileX, tileZ); });
        break;
    }
    case kMsgViewRotatedOrZoomed:
    case kMsgViewScrolled:
        for_each_ordinary([](cIVQMMyZell& resident) { resident.UpdateResidence(); });
        break;
    default:
        break;
    }
    return true;
}

// Sorts by the type in Data3: a fire is reported by its position, a building by its object, and
// other types are ignored.
void cVQMMyZellAgentSimulator::on_occupant_inserted(cIHBMessage2Standard& message) const
{
    cIHBUnknown* object = message.GetIHBUnknown();
    if (!object)
        return;
    if (message.GetData3() == cIVQMOccupant::kTypeFire)
    {
        cJXAutoRefCount<cIVQMOccupant> fire;
        if (!object->QueryInterface(cIVQMOccupant::kIID, fire.AsPPVoidParam()))
            return;
        float position[3] = {};
        fire->GetPosition(position);
        // Elements 0 and 2 are the ground coordinates x and z; element 1 is not passed on.
        for_each_ordinary([&position](cIVQMMyZell& resident)
                          { resident.DoFireAdded(position[0], position[2]); });
        return;
    }
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (message.GetData3() == cIVQMOccupant::kTypeBuilding &&
        object->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
        for_each_ordinary([&building](cIVQMMyZell& resident) { resident.DoBuildingAdded(building); });
}

void cVQMMyZellAgentSimulator::on_occupant_removed(cIHBMessage2Standard& message) const
{
    cIHBUnknown* object = message.GetIHBUnknown();
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (message.GetData3() != cIVQMOccupant::kTypeBuilding || !object ||
        !object->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()))
        return;
    // Worked out once before the pass, so every resident hears the same cause even if a reaction
    // changes the state of the disaster.
    const uint32 cause = removal_cause(message.GetData4());
    for_each_ordinary([&building, cause](cIVQMMyZell& resident)
                      { resident.DoBuildingRemoved(building, cause); });
}

// Turns the message's cause into a disaster type. If the last disaster to begin had type 7, a
// removal with cause 4 gives 7 while a disaster is ongoing, and 0 once it is over or when the city
// has no disaster layer. Any other cause gives 0.
uint32 cVQMMyZellAgentSimulator::removal_cause(uint64 cause) const
{
    cIVQMDisasterLayer* disasters = mCity ? mCity->GetDisasterLayer() : nullptr;
    return cause == kRemovedByDisaster && disasters && disasters->IsADisasterOngoing() ? mLastDisasterType
                                                                                       : 0;
}

// Hours are compared for equality: 8, 17 and 22 have a reaction, and 9 does nothing.
void cVQMMyZellAgentSimulator::on_hour(int32 hour) const
{
    if (hour == kLeaveForWorkHour)
        for_each_ordinary([](cIVQMMyZell& resident) { resident.LeaveForWork(); });
    else if (hour == kReturnHomeHour)
        for_each_ordinary([](cIVQMMyZell& resident) { resident.ReturnHome(); });
    else if (hour == kNightHour)
        for_each_ordinary([](cIVQMMyZell& resident) { resident.PlayNightSound(); });
}

void cVQMMyZellAgentSimulator::on_disaster(cIHBMessage2Standard& message)
{
    // Stored before the residents are told, because removal_cause reads it for buildings that fall
    // later, including any removed during their reactions.
    mLastDisasterType = uint32(message.GetData4());
    // The lambda captures this local copy, so the whole pass reports one type even if another
    // disaster overwrites the member meanwhile.
    const uint32 type = mLastDisasterType;
    const int32 cellX = int32(message.GetData2());
    const int32 cellZ = int32(message.GetData3());
    for_each_ordinary([=](cIVQMMyZell& resident) { resident.DoDisaster(type, cellX, cellZ); });
}

// Converts the cell to the position of its centre once, then calls the given member function on
// each ordinary resident. Without a city the coordinates passed are 0, 0.
void cVQMMyZellAgentSimulator::at_cell(int32 cellX, int32 cellZ,
                                       void (cIVQMMyZell::*call)(float, float)) const
{
    float x = 0.0f;
    float z = 0.0f;
    if (mCity)
        mCity->CellCenterToPosition(cellX, cellZ, x, z);
    for_each_ordinary([=](cIVQMMyZell& resident) { (resident.*call)(x, z); });
}

cIHBUnknown* ZADID_CreatecVQMMyZellAgentSimulator()
{
    // Takes the same path to cIHBUnknown that add_registry_entries uses for its node key.
    return static_cast<cIVQMMyZellAgentSimulator*>(new cVQMMyZellAgentSimulator);
}

uint32 ZADID_cVQMMyZellAgentSimulatorCLSID()
{
    return cVQMMyZellAgentSimulator::kCLSID;
}
