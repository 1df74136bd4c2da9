/*
 * Keeps the city's ordinances in a map by ID, switches them on and off, and turns their effects
 * into monthly totals and combined modifiers. Clock and city messages enter through DoMessage and
 * lead to the monthly step, the start of simulation or a new availability check. Changes of state
 * are meant to pass through SetOrdinanceOn and SetOrdinanceAvailable, which book one-off amounts
 * and post messages; calling an ordinance's own setters skips both. One-off amounts gather in
 * mnPendingChangeAmount until the next monthly step moves them into the income or expense total.
 */
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
constexpr const char* kOrdinanceAgentName = "cVQMOrdinanceSimulator";

bool IsArrayOf(const cIHBVariant& value, uint16 type)
{
    // An array variant's type is the element type combined with kVoid, so an array of floats never
    // compares equal to the plain kFloat32 tag.
    return value.GetType() == (tagJXVariant::kVoid | type);
}

uint32 OrdinanceClassOf(cIVQMOrdinance* ordinance)
{
    // An ordinance without the serializable interface is reported as class 0; the value is used
    // only in the log line.
    cJXAutoRefCount<cIHBSerializable> serializable;
    if (!ordinance->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()) || !serializable)
        return 0;
    return serializable->GetHBCLSID();
}

// One line per ordinance, so a run's log shows which kinds the city made and
// which of them the budget offers.
void NoteOrdinance(const char* note, cIVQMOrdinance* ordinance)
{
    cJXString what;
    what.Sprintf("0x%08X %s by class 0x%08X, %s", ordinance->GetID(), ordinance->GetName().ToChar(),
                 OrdinanceClassOf(ordinance), ordinance->IsAvailable() ? "available" : "not available");
    VQMAppLogNote(note, what);
}
} // namespace

cVQMOrdinanceSimulator::~cVQMOrdinanceSimulator() = default;

uint32 cVQMOrdinanceSimulator::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMOrdinanceSimulator::Init()
{
    // A repeated call changes nothing, so the clock and the message server are joined once until
    // Shutdown.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    sStatics.Start();
    // The start of the simulation makes available what may be; the months
    // simulate the ordinances.
    mLinks.JoinClock(WL::spCity, kOrdinanceAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalMonth});
    // A new city begins its simulation before it is founded, so its
    // ordinances are offered again once it is.
    static constexpr uint32 kMessages[] = {kMsgCityEstablished};
    mLinks.Subscribe(WL::spMS2, kMessages);
    // Loaded ordinances keep the totals and the pending amount that came with them. Only a start
    // without a save zeroes the amounts and builds the ordinances from exemplars.
    if (mbLoadedFromSave)
        KeyLoadedOrdinances();
    else
    {
        mnMonthlyExpense = mnMonthlyIncome = mnPendingChangeAmount = 0;
        LoadAllStandardOrdinances();
    }
    // The flag serves one start only: an Init after a Shutdown takes the exemplar branch, where
    // ordinances already in the map keep their place.
    mbLoadedFromSave = false;
    for (const auto& [id, ordinance] : mOrdinances)
        NoteOrdinance("The city has an ordinance", ordinance);
    return true;
}

bool cVQMOrdinanceSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Only the clock and message links are undone here; the ordinances and the booked amounts stay
    // in the object.
    mbInitialized = false;
    mLinks.LeaveClock(WL::spCity);
    mLinks.Unsubscribe(WL::spMS2);
    return true;
}

bool cVQMOrdinanceSimulator::StaticShutdown(void*)
{
    sStatics.Finish();
    return true;
}

void cVQMOrdinanceSimulator::LoadAllStandardOrdinances()
{
    cIHBCOM* registry = ZADID();
    if (!registry)
        return;
    // The exemplar's instance doubles as the class ID to create. A class that cannot be made as a
    // cVQMOrdinanceSimple skips that exemplar alone, since the return leaves just the callback.
    VQMForEachExemplarOfType(kOrdinanceExemplarType,
                             [&](const cHBPersistResourceKey& key, cIKZPropertyHolder*)
                             {
                                 cJXAutoRefCount<cVQMOrdinanceSimple> ordinance;
                                 if (!registry->GetClassObject(key.instance, cVQMOrdinanceSimple::kCLSID,
                                                               ordinance.AsPPVoidParam()) ||
                                     !ordinance)
                                     return;
                                 ordinance->SetKey(key);
                                 ordinance->Init();
                                 // The ID is asked for after SetKey and Init. When two exemplars
                                 // yield the same ID the first stays, and the later object is
                                 // released at the end of the callback.
                                 mOrdinances.try_emplace(ordinance->GetID(),
                                                         static_cast<cIVQMOrdinance*>(ordinance));
                             });
}

bool cVQMOrdinanceSimulator::DoMessage(cIHBMessage2* message)
{
    // Other message types are ignored, yet the answer is still true.
    if (message->GetType() == cVQMSimulator::kMsgNewMonth)
        DoMonthlySimulation();
    else if (message->GetType() == cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin)
        SimulationBegin();
    else if (message->GetType() == kMsgCityEstablished)
        OfferWhatConditionsAllow();
    return true;
}

void cVQMOrdinanceSimulator::Post(uint32 type, uint32 id, uint32 state)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // The simulator travels in the message both as a plain pointer and as a counted interface;
    // data 2 holds the ordinance ID and data 3 the new state, 1 or 0. Without a message server
    // nothing is sent, but the change that led here still stands.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetVoid1(static_cast<cIVQMOrdinanceSimulator*>(this));
    message->SetIHBUnknown(static_cast<cIVQMOrdinanceSimulator*>(this));
    message->SetData2(id);
    message->SetData3(state);
    server->MessagePost(message, false);
}

bool cVQMOrdinanceSimulator::AddOrdinance(cIVQMOrdinance* ordinance)
{
    if (!ordinance)
        return false;
    // The caller may pass a pointer whose last reference is the map's own. This one keeps the
    // object alive while RemoveOrdinance drops the old entry, which is found by ID and may also be
    // a different object.
    cJXAutoRefCount<cIVQMOrdinance> keep(ordinance);
    RemoveOrdinance(ordinance);
    const uint32 id = ordinance->GetID();
    mOrdinances[id] = ordinance;
    // An ordinance that arrives available and on is enacted once: making it
    // available again re-enacts it when its switch survived.
    if (ordinance->IsAvailable())
    {
        // The direct call books and posts nothing. It only makes the next line see a change;
        // otherwise SetOrdinanceAvailable would return early.
        ordinance->SetAvailable(false);
        SetOrdinanceAvailable(id, true);
    }
    else if (ordinance->CheckConditions())
        SetOrdinanceAvailable(id, true);
    return true;
}

bool cVQMOrdinanceSimulator::RemoveOrdinance(cIVQMOrdinance* ordinance)
{
    if (!ordinance)
        return false;
    const uint32 id = ordinance->GetID();
    auto found = mOrdinances.find(id);
    if (found == mOrdinances.end())
        return false;
    // The entry found by ID is the one switched off, even if the caller passed another object with
    // that ID. Its repeal amount stays pending after it leaves the map and is booked in the next
    // month.
    cJXAutoRefCount<cIVQMOrdinance> stored = found->second;
    if (stored->IsOn())
        SetOrdinanceOn(id, false);
    if (stored->IsAvailable())
        SetOrdinanceAvailable(id, false);
    // Erasing by ID holds even if the calls above led to a change of the map that made the
    // iterator invalid; an ID already gone is simply not erased.
    mOrdinances.erase(id);
    return true;
}

cIVQMOrdinance* cVQMOrdinanceSimulator::GetOrdinanceByID(uint32 id)
{
    auto found = mOrdinances.find(id);
    return found == mOrdinances.end() ? nullptr : static_cast<cIVQMOrdinance*>(found->second);
}

bool cVQMOrdinanceSimulator::IsOrdinanceAvailable(uint32 id)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByID(id);
    return ordinance && ordinance->IsAvailable();
}

bool cVQMOrdinanceSimulator::IsOrdinanceOn(uint32 id)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByID(id);
    return ordinance && ordinance->IsOn();
}

bool cVQMOrdinanceSimulator::IsOrdinanceAvailableButOff(uint32 id)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByID(id);
    return ordinance && ordinance->IsAvailable() && !ordinance->IsOn();
}

bool cVQMOrdinanceSimulator::IsOrdinanceEnabled(uint32 id)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByID(id);
    return ordinance && ordinance->IsEnabled();
}

bool cVQMOrdinanceSimulator::SetOrdinanceEnabled(uint32 id, bool enabled)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByID(id);
    if (!ordinance)
        return false;
    ordinance->SetEnabled(enabled);
    return true;
}

bool cVQMOrdinanceSimulator::SetOrdinanceOn(uint32 id, bool on)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByID(id);
    if (!ordinance)
        return false;
    // Asking for the present state succeeds without booking or posting, so repeated calls cannot
    // charge the enactment twice.
    if (ordinance->IsOn() == on)
        return true;
    // Only an available ordinance can be enacted; refusing here keeps a
    // switch that would not show from booking its enactment.
    if (on && !ordinance->IsAvailable())
        return false;
    ordinance->SetOn(on);
    // Amounts are signed from the city's view: an enactment income of -500 followed by a repeal
    // income of 200 before the month turns leaves -300 pending.
    mnPendingChangeAmount += on ? ordinance->GetEnactmentIncome() : ordinance->GetRetracmentIncome();
    Post(kMsgOrdinanceSwitched, id, ordinance->IsOn() ? 1 : 0);
    return true;
}

bool cVQMOrdinanceSimulator::SetOrdinanceAvailable(uint32 id, bool available)
{
    // The reference keeps the ordinance alive to the end of the method, even if a change of
    // availability leads to its removal from the map.
    cJXAutoRefCount<cIVQMOrdinance> ordinance(GetOrdinanceByID(id));
    if (!ordinance)
        return false;
    if (ordinance->IsAvailable() == available)
        return true;
    // Switching off comes first, so the repeal is booked and its message posted ahead of the one
    // about availability.
    if (!available && ordinance->IsOn())
        SetOrdinanceOn(id, false);
    ordinance->SetAvailable(available);
    NoteOrdinance("An ordinance's availability changed", ordinance);
    Post(kMsgAvailabilityChanged, id, ordinance->IsAvailable() ? 1 : 0);
    if (available && ordinance->IsOn())
    {
        // The switch was already on, so SetOrdinanceOn would see no change. Clearing it directly,
        // without booking a repeal, lets the next call book the enactment and post the message.
        ordinance->SetOn(false);
        SetOrdinanceOn(id, true);
    }
    return true;
}

uint32 cVQMOrdinanceSimulator::CountAndList(const std::function<bool(cIVQMOrdinance*)>& select, uint32* ids,
                                            uint32& count)
{
    // On entry count is the room in ids, on return the number written, while the result counts
    // every match. With room for 3 and 5 matches, the three lowest IDs are written, count becomes
    // 3 and the result is 5. A null ids gives room 0 and only counts.
    const uint32 room = ids ? count : 0;
    uint32 total = 0;
    count = 0;
    for (const auto& [id, ordinance] : mOrdinances)
    {
        if (!select(ordinance))
            continue;
        ++total;
        if (count < room)
            ids[count++] = id;
    }
    return total;
}

uint32 cVQMOrdinanceSimulator::GetOrdinanceAvailableCount()
{
    uint32 none = 0;
    return CountAndList([](cIVQMOrdinance* o) { return o->IsAvailable(); }, nullptr, none);
}

uint32 cVQMOrdinanceSimulator::GetOrdinanceAvailableArray(uint32* ids, uint32& count)
{
    return CountAndList([](cIVQMOrdinance* o) { return o->IsAvailable(); }, ids, count);
}

uint32 cVQMOrdinanceSimulator::GetOrdinanceOnCount()
{
    uint32 none = 0;
    return CountAndList([](cIVQMOrdinance* o) { return o->IsOn(); }, nullptr, none);
}

uint32 cVQMOrdinanceSimulator::GetOrdinanceOnArray(uint32* ids, uint32& count)
{
    return CountAndList([](cIVQMOrdinance* o) { return o->IsOn(); }, ids, count);
}

uint32 cVQMOrdinanceSimulator::GetOrdinanceIDArray(uint32* ids, uint32& count)
{
    return CountAndList([](cIVQMOrdinance*) { return true; }, ids, count);
}

cIVQMOrdinance* cVQMOrdinanceSimulator::GetOrdinanceByName(const cIHBString& name)
{
    // If several ordinances share the name, the one with the lowest ID is returned.
    for (const auto& [id, ordinance] : mOrdinances)
        if (ordinance->GetName().IsEqual(name, false))
            return ordinance;
    return nullptr;
}

uint32 cVQMOrdinanceSimulator::GetOrdinanceIDByName(const cIHBString& name)
{
    cIVQMOrdinance* ordinance = GetOrdinanceByName(name);
    return ordinance ? ordinance->GetID() : 0;
}

int64 cVQMOrdinanceSimulator::GetOrdinanceMonthlyExpense()
{
    return mnMonthlyExpense;
}

int64 cVQMOrdinanceSimulator::GetOrdinanceMonthlyIncome()
{
    return mnMonthlyIncome;
}

void cVQMOrdinanceSimulator::BookRunningAmount(int64 amount)
{
    // Both totals grow as positive numbers: 50 adds 50 to income, and -120 adds 120 to expense.
    // Zero changes neither.
    if (amount > 0)
        mnMonthlyIncome += amount;
    else
        mnMonthlyExpense -= amount;
}

void cVQMOrdinanceSimulator::UpdateAvailability(uint32 id, cIVQMOrdinance* ordinance)
{
    const bool conditions = ordinance->CheckConditions();
    // Acting only on a difference avoids needless calls. Losing the conditions also switches the
    // ordinance off, through SetOrdinanceAvailable.
    if (ordinance->IsAvailable() != conditions)
        SetOrdinanceAvailable(id, conditions);
}

void cVQMOrdinanceSimulator::DoMonthlySimulation()
{
    mnMonthlyExpense = mnMonthlyIncome = 0;
    // The pending amount is a net sum and lands on one side only: -300 starts the month with an
    // expense of 300 and no income.
    if (mnPendingChangeAmount > 0)
        mnMonthlyIncome = mnPendingChangeAmount;
    else
        mnMonthlyExpense = -mnPendingChangeAmount;
    // Cleared before the loop, so that amounts from ordinances switched by the availability checks
    // below wait for the next month instead of being lost.
    mnPendingChangeAmount = 0;
    // A copy, since a change of availability may reach scripts that add or
    // remove ordinances.
    const OrdinanceMap ordinances = mOrdinances;
    for (const auto& [id, ordinance] : ordinances)
    {
        // The running amount is booked before availability is checked. An ordinance whose
        // conditions lapse now still counts for this month, and its repeal falls into the next. A
        // false result from Simulate books nothing.
        if (ordinance->IsOn() && ordinance->Simulate())
            BookRunningAmount(ordinance->GetMonthlyAdjustedIncome());
        UpdateAvailability(id, ordinance);
    }
    Post(kMsgOrdinancesSimulated);
}

void cVQMOrdinanceSimulator::OfferWhatConditionsAllow()
{
    // A copy: a change of availability may reach scripts that add or remove
    // ordinances.
    const OrdinanceMap ordinances = mOrdinances;
    // This also withdraws ordinances whose conditions no longer hold. The monthly totals are left
    // alone.
    for (const auto& [id, ordinance] : ordinances)
        UpdateAvailability(id, ordinance);
}

void cVQMOrdinanceSimulator::SimulationBegin()
{
    mnMonthlyExpense = mnMonthlyIncome = 0;
    const OrdinanceMap ordinances = mOrdinances;
    for (const auto& [id, ordinance] : ordinances)
    {
        // Here availability comes before booking, the reverse of the monthly step, so the totals
        // cover just what is on after the check. Simulate is not called, and the pending amount is
        // left for the first month.
        UpdateAvailability(id, ordinance);
        if (ordinance->IsOn())
            BookRunningAmount(ordinance->GetMonthlyAdjustedIncome());
    }
}

void cVQMOrdinanceSimulator::ForEachOnProperty(uint32 key,
                                               const std::function<void(const cIKZProperty&)>& visit)
{
    // This walks the live map rather than a copy, so visit must not remove ordinances.
    for (const auto& [id, ordinance] : mOrdinances)
    {
        if (!ordinance->IsOn())
            continue;
        const cIKZPropertyHolder* holder = ordinance->GetMiscProperties();
        if (const cIKZProperty* property = holder ? holder->GetProperty(key) : nullptr)
            visit(*property);
    }
}

int32 cVQMOrdinanceSimulator::GetCumulativeOffset(uint32 key, uint32 scope)
{
    int32 sum = 0;
    ForEachOnProperty(key,
                      [&](const cIKZProperty& property)
                      {
                          const cIHBVariant* value = property.GetPropertyValue();
                          if (!value)
                              return;
                          int32 term = 0;
                          // A single value counts for any scope, while an array gives its element
                          // at scope. A scope past the end, or another type, adds 0.
                          if (value->GetType() == tagJXVariant::kUint32 ||
                              value->GetType() == tagJXVariant::kSint32)
                              term = int32(value->GetValUint32());
                          else if (IsArrayOf(*value, tagJXVariant::kUint32) && scope < value->GetCount())
                              term = int32(value->RefUint32()[scope]);
                          else if (IsArrayOf(*value, tagJXVariant::kSint32) && scope < value->GetCount())
                              term = value->RefSint32()[scope];
                          // Adding as unsigned makes an overflow wrap, where signed addition would
                          // be undefined. Negative terms still work: 10 and -4 give 6.
                          sum = int32(uint32(sum) + uint32(term));
                      });
    return sum;
}

float cVQMOrdinanceSimulator::GetCumulativeFactor(uint32 key, uint32 scope)
{
    // Starting from 1 leaves the caller's value unchanged when no ordinance contributes. Factors
    // multiply, so 0.5 and 1.5 give 0.75, and a single 0 makes the whole result 0.
    float product = 1.0f;
    ForEachOnProperty(key,
                      [&](const cIKZProperty& property)
                      {
                          const cIHBVariant* value = property.GetPropertyValue();
                          if (!value)
                              return;
                          if (value->GetType() == tagJXVariant::kFloat32)
                              product *= value->GetValFloat32();
                          else if (IsArrayOf(*value, tagJXVariant::kFloat32) && scope < value->GetCount())
                              product *= value->RefFloat32()[scope];
                      });
    return product;
}
