/*
 * Loads an advisor from the script tables and keeps its advice objects in step with them. Init may
 * run again on a loaded advisor: advices are matched by GUID, so surviving objects are kept and
 * only the differences are removed or created. Positions in mAdvices are the shared key, used by
 * the event map and the current map, so both must follow whenever that list changes. Script access
 * goes through the advisor system's instance and messages through the global message server, and
 * both are checked for null.
 */
#include "VQMAdvisors/System/cVQMAdvisor.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "KZLua/cIKZLua.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cTablePropertyReader.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>

namespace
{
// Heads with this gender value go to list A, and those with another value go to list B.
constexpr int32 kHeadListAGender = 1;

cIKZLua* AdvisorLua()
{
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    return system ? system->GetScriptingContext() : nullptr;
}
} // namespace

bool cVQMAdvisor::QueryInterface(uint32 iid, void** out)
{
    // Each case casts to its own base before storing, because with several bases the address
    // differs and a void pointer cannot be adjusted later. The cases share the AddRef below, while
    // the default leaves the counting to cJXUnknown.
    switch (iid)
    {
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIVQMAdvisor::kIID:
        *out = static_cast<cIVQMAdvisor*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return cJXUnknown::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMAdvisor::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMAdvisor::Release()
{
    return cJXUnknown::Release();
}

void cVQMAdvisor::send(uint32 type, cIHBUnknown* object, uint32 data, bool post)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData1(data);
    if (object)
        message->SetIHBUnknown(object);
    if (post)
        server->MessagePost(message, false);
    else
        server->MessageSend(message);
}

// The caption is first tried as a reference to a stored text. If that does not load, the converted
// caption itself becomes the name, so the method returns true either way.
bool cVQMAdvisor::load_name(const cJXString& caption, cADVString& into, bool cutAtBar)
{
    into.FromScriptText(caption.ToChar());
    if (!into.Load(true, false))
    {
        cJXString converted;
        gConvertScriptText(caption.ToChar(), converted);
        static_cast<cIHBString&>(into) = converted;
    }
    if (cutAtBar)
        if (const char* bar = std::strchr(into.ToChar(), '|'))
        {
            // The part before the bar is copied out first, since bar points into the very string
            // being replaced. For "Advisor|x" the bar is at offset 7 and "Advisor" remains.
            cJXString before;
            before.FromChar(into.ToChar(), uint32(bar - into.ToChar()));
            static_cast<cIHBString&>(into) = before;
        }
    return true;
}

bool cVQMAdvisor::Init(int32 tableIndex)
{
    cIKZLua* lua = AdvisorLua();
    mTableIndex = tableIndex;
    cJXString caption, personalName;
    {
        cTablePropertyReader entry(lua, nsAdvisorScript::kAdvisorsTable, tableIndex);
        if (!lua || !entry.Exists())
            return false;
        const int32 id = entry.GetNumber("id");
        // A new advisor has ID 0 and takes whatever the entry says. One already loaded as 5
        // refuses an entry with ID 7, before its names or advices are touched.
        if (mID != 0 && id != mID)
            return false;
        mID = id;
        caption = entry.GetString("caption");
        personalName = entry.GetString("name");
        mAdviceType = entry.GetNumber("advice_type");
    }
    load_name(caption, mName, true);
    // An entry without a personal name leaves the present one in place.
    if (personalName.Strlen() != 0)
        load_name(personalName, mPersonalName, false);
    send(kMsgAdvisorRead, static_cast<cIVQMAdvisor*>(this), 0, true);
    std::map<int32, std::pair<int32, uint32>> entries = read_advice_entries();
    // The flag has to go before the map is cleared, as the map is what lists the active advices.
    // They are not deactivated one by one; listeners get the single cleared message instead.
    for (auto& [advice, index] : mCurrentAdvices)
        advice->SetFlags(cIVQMAdvice::kAdviceFlagActive, false);
    mCurrentAdvices.clear();
    send(kMsgAdvicesCleared, static_cast<cIVQMAdvisor*>(this), 0, false);
    // Reconciling comes before the event map is rebuilt, because the map stores positions in
    // mAdvices that reconciling can shift.
    reconcile_advices(entries);
    rebuild_event_map();
    load_heads();
    subscribe_debug(true);
    return true;
}

std::map<int32, std::pair<int32, uint32>> cVQMAdvisor::read_advice_entries()
{
    std::map<int32, std::pair<int32, uint32>> entries;
    cIKZLua* lua = AdvisorLua();
    int32 count = 0;
    {
        // Index 0 opens the whole table and leaves it on top of the Lua stack, so the count must
        // be taken while this reader is alive.
        const cTablePropertyReader advices(lua, nsAdvisorScript::kAdvicesTable, 0);
        count = lua && lua->IsTable(-1) ? lua->GetN(-1) : 0;
    }
    for (int32 i = 1; i <= count; ++i)
    {
        cTablePropertyReader entry(lua, nsAdvisorScript::kAdvicesTable, i);
        if (!entry.Exists() || entry.GetNumber("type") != mAdviceType)
            continue;
        const int32 guid = entry.GetNumber("guid");
        const uint32 classID = uint32(entry.GetNumber("class_id"));
        // Entries lacking a GUID or a class are skipped. When two entries share a GUID the later
        // one wins: with entries 3 and 9 alike, 9 is kept.
        if (guid != 0 && classID != 0)
            entries[guid] = {i, classID};
    }
    return entries;
}

// Works in three passes: existing advices are initialised again from their entry's present number,
// those that no longer fit are removed, and the entries still left in the map become new advices.
// An entry is therefore erased once it needs no new object.
void cVQMAdvisor::reconcile_advices(std::map<int32, std::pair<int32, uint32>>& entries)
{
    std::vector<size_t> removed;
    for (size_t i = 0; i < mAdvices.size(); ++i)
    {
        cIVQMAdvice* advice = mAdvices[i].advice;
        const auto found = entries.find(advice->GetGUID());
        if (found == entries.end())
        {
            removed.push_back(i);
            continue;
        }
        // The two failures end differently. A failed Init clears the mismatch flag, so the entry
        // is erased too and nothing replaces the advice. A class mismatch keeps the entry, so the
        // last loop creates a new advice of the entry's class.
        if (!advice->Init(found->second.first))
        {
            advice->SetFlags(cIVQMAdvice::kAdviceFlagClassMismatch, false);
            removed.push_back(i);
        }
        else if (advice->CheckFlags(cIVQMAdvice::kAdviceFlagClassMismatch))
            removed.push_back(i);
        if (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagClassMismatch))
            entries.erase(found);
    }
    // Removal runs from the back so that the remaining positions stay valid: with 2 and 5 to
    // remove, erasing 5 first does not move 2.
    for (auto i = removed.rbegin(); i != removed.rend(); ++i)
    {
        // This reference keeps the advice alive through the erase. Retiring comes first because it
        // looks up the advice's position in the list.
        cJXAutoRefCount<cIVQMAdvice> advice = mAdvices[*i].advice;
        RetireAdvice(advice);
        advice->Shutdown();
        mAdvices.erase(mAdvices.begin() + std::ptrdiff_t(*i));
    }
    // Indexes moved: the current map follows.
    for (auto& [advice, index] : mCurrentAdvices)
        index = index_of(advice);
    cIHBCOM* registry = ZADID();
    for (const auto& [guid, entry] : entries)
    {
        cJXAutoRefCount<cIVQMAdvice> advice;
        // An entry whose class cannot be created or whose Init fails is passed over; it is tried
        // again the next time the table is read.
        if (!registry || !registry->GetClassObject(entry.second, cIVQMAdvice::kIID, advice.AsPPVoidParam()) ||
            !advice || !advice->Init(entry.first))
            continue;
        advice->SetAdvisorID(mID);
        // The new advice may be tested from today and counts as last tested a month ago: at month
        // counter 7 it is stored with 6.
        mAdvices.push_back({advice, mCurrentDay, 0, mMonthCounter - 1});
    }
}

// Several advices may wait for the same event, hence a multimap from event ID to position in
// mAdvices. The positions hold only until that list changes.
void cVQMAdvisor::rebuild_event_map()
{
    mEventMap.clear();
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    for (size_t i = 0; i < mAdvices.size(); ++i)
    {
        cIVQMAdvice* advice = mAdvices[i].advice;
        if (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagEvent))
            continue;
        mEventMap.emplace(advice->GetEventID(), int32(i));
        if (system)
            system->SubscribeToEvent(advice->GetEventID(), this);
    }
}

// The lists keep entry numbers of the heads table, not animation IDs; GetHeadAnimID reads the
// entry when asked.
void cVQMAdvisor::load_heads()
{
    mHeadsA.clear();
    mHeadsB.clear();
    cIKZLua* lua = AdvisorLua();
    int32 count = 0;
    {
        const cTablePropertyReader heads(lua, nsAdvisorScript::kHeadsTable, 0);
        count = lua && lua->IsTable(-1) ? lua->GetN(-1) : 0;
    }
    for (int32 i = 1; i <= count; ++i)
    {
        cTablePropertyReader entry(lua, nsAdvisorScript::kHeadsTable, i);
        if (!entry.Exists() || entry.GetNumber("advisor_type") != mID)
            continue;
        (entry.GetNumber("advisor_gender") == kHeadListAGender ? mHeadsA : mHeadsB).push_back(i);
    }
    // A selection that is still in range survives a reload. Otherwise the first head of A is
    // chosen, or of B when A is empty: with none in A and two in B the result is list B, index 0.
    // With both empty the index is -1.
    const std::vector<int32>& selected = mbHeadListA ? mHeadsA : mHeadsB;
    if (mSelectedHead >= 0 && size_t(mSelectedHead) < selected.size())
        return;
    mbHeadListA = !mHeadsA.empty() || mHeadsB.empty();
    mSelectedHead = mHeadsA.empty() && mHeadsB.empty() ? -1 : 0;
}

void cVQMAdvisor::subscribe_debug(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    // The flag keeps a repeated Init from registering twice. Without a server it stays unchanged,
    // so a later call can still do the work.
    if (!server || mbSubscribed == on)
        return;
    for (const uint32 type : {cVQMAdvisorSystem::kMsgForce, cVQMAdvisorSystem::kMsgPrint,
                              cVQMAdvisorSystem::kMsgShowGUIDs, cVQMAdvisorSystem::kMsgRefresh})
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
    mbSubscribed = on;
}

// Leaves mID set, so a later Init accepts only an entry with the same ID. Advices are shut down
// before the list lets go of them.
bool cVQMAdvisor::Shutdown()
{
    subscribe_debug(false);
    mMonthCounter = 0;
    mCurrentDay = 0;
    mCurrentAdvices.clear();
    send(kMsgAdvicesCleared, static_cast<cIVQMAdvisor*>(this), 0, false);
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    // Stepping by upper_bound visits each event ID once however many advices share it: keys 3, 3,
    // 8 give 3 and then 8.
    for (auto event = mEventMap.begin(); event != mEventMap.end();
         event = mEventMap.upper_bound(event->first))
        if (system && event->first != 0)
            system->UnsubscribeFromEvent(event->first, this);
    mEventMap.clear();
    for (auto advice = mAdvices.rbegin(); advice != mAdvices.rend(); ++advice)
        advice->advice->Shutdown();
    mAdvices.clear();
    mPendingEvents.clear();
    return true;
}

int32 cVQMAdvisor::GetID() const
{
    return mID;
}

const cIHBString& cVQMAdvisor::GetName() const
{
    return mName;
}

void cVQMAdvisor::SetName(const cIHBString& name)
{
    static_cast<cIHBString&>(mName) = name;
}

cIHBString& cVQMAdvisor::GetPersonalName()
{
    return mPersonalName;
}

void cVQMAdvisor::SetPersonalName(const cIHBString& name)
{
    static_cast<cIHBString&>(mPersonalName) = name;
}

const cIVQMAdvisor::tCurrentAdvices& cVQMAdvisor::GetCurrentAdvices() const
{
    return mCurrentAdvices;
}

cIVQMAdvisor::tCurrentAdvices& cVQMAdvisor::GetCurrentAdvices()
{
    return mCurrentAdvices;
}

cIVQMAdvice* cVQMAdvisor::GetAdviceByGUID(int32 guid) const
{
    for (const cAdviceInfo& info : mAdvices)
        if (info.advice->GetGUID() == guid)
            return info.advice;
    return nullptr;
}

cIVQMAdvice* cVQMAdvisor::GetAdviceBySessionID(int32 sessionID) const
{
    for (const cAdviceInfo& info : mAdvices)
        if (info.advice->GetSessionID() == sessionID)
            return info.advice;
    return nullptr;
}

int32 cVQMAdvisor::GetHeadAnimCount(bool listA)
{
    return int32((listA ? mHeadsA : mHeadsB).size());
}

bool cVQMAdvisor::SetHeadAnim(bool listA, int32 index)
{
    const std::vector<int32>& heads = listA ? mHeadsA : mHeadsB;
    // With three heads the valid indexes are 0 to 2. A refused index clears the selection but
    // leaves the choice of list alone.
    if (index < 0 || size_t(index) >= heads.size())
    {
        mSelectedHead = -1;
        return false;
    }
    mbHeadListA = listA;
    mSelectedHead = index;
    return true;
}

uint32 cVQMAdvisor::GetHeadAnimID(int32 element)
{
    const std::vector<int32>& heads = mbHeadListA ? mHeadsA : mHeadsB;
    if (mSelectedHead < 0 || size_t(mSelectedHead) >= heads.size())
        return 0;
    // The selected list element is the number of the table entry, and element is the numeric key
    // within that entry.
    cTablePropertyReader entry(AdvisorLua(), nsAdvisorScript::kHeadsTable, heads[size_t(mSelectedHead)]);
    return uint32(entry.GetNumber(element));
}

bool cVQMAdvisor::PushEvent(int32 eventID, cIVQMAdviceSubject* subject)
{
    mPendingEvents.emplace_back(eventID, subject);
    return true;
}

bool cVQMAdvisor::CommandWouldTrigger(uint32 commandID)
{
    // Event advices are passed over. GetTrigger stands last in the condition so that a trigger
    // runs only for an advice tied to this command, since running one can have effects of its own.
    for (auto info = mAdvices.rbegin(); info != mAdvices.rend(); ++info)
    {
        cIVQMAdvice* advice = info->advice;
        if (!advice->CheckFlags(cIVQMAdvice::kAdviceFlagEvent) &&
            uint32(advice->GetCommandID()) == commandID && advice->GetTrigger())
            return true;
    }
    return false;
}

// The position is good only until mAdvices next changes; -1 means the advisor does not keep the
// advice.
int32 cVQMAdvisor::index_of(const cIVQMAdvice* advice) const
{
    for (size_t i = 0; i < mAdvices.size(); ++i)
        if (mAdvices[i].advice == advice)
            return int32(i);
    return -1;
}

bool cVQMAdvisor::RetireAdvice(cIVQMAdvice* advice)
{
    if (!advice || !advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
        return false;
    // Erasing the map's entry may drop a reference, so this one keeps the advice valid for the
    // rest of the method.
    cJXAutoRefCount<cIVQMAdvice> held(advice);
    mCurrentAdvices.erase(held);
    const int32 index = index_of(advice);
    // An advice outside mAdvices has no position to deactivate by, so its state flags are cleared
    // directly.
    if (index >= 0)
        on_advice_deactivation(index);
    else
        advice->SetFlags(cIVQMAdvice::kAdviceFlagActive | cIVQMAdvice::kAdviceFlagExpired |
                             cIVQMAdvice::kAdviceFlagForced,
                         false);
    return true;
}

uint32 cVQMAdvisor::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisor()
{
    // The cast names the base whose cIHBUnknown is handed out; no reference is added here.
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisor);
}

uint32 ZADID_cVQMAdvisorCLSID()
{
    return cVQMAdvisor::kCLSID;
}
