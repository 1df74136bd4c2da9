// The port developer as a city component: its set-up, its tuning, its
// references, the messages it answers and the questions about its ports.
#include "VQMSim/Ports/cVQMPortDeveloper.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

cVQMPortDeveloper::cVQMPortDeveloper(const Settings& settings) : mSettings(settings) {}

cVQMPortDeveloper::~cVQMPortDeveloper() = default;

bool cVQMPortDeveloper::Init()
{
    // Makes a repeated Init harmless, so the clock is joined only once until Shutdown.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    readTunableVars();
    // Must precede JoinClock, which is given the city taken here.
    TakeReferences();
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalMonth});
    // Subscribes only when no server is held; Shutdown clears the pointer, so the next Init
    // subscribes again.
    if (!mpMessageServer)
    {
        mpMessageServer = WL::spMS2;
        mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    }
    return true;
}

bool cVQMPortDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // The subscriptions are undone through the same server, so this precedes dropping the pointer.
    mLinks.Unsubscribe(mpMessageServer);
    mpMessageServer = nullptr;
    // The ports go before their types, since each cPortLot keeps a bare pointer to its type.
    mPortLots.clear();
    // A later Init reads the tuning again.
    mPortTypes.clear();
    mbTuningLoaded = false;
    // Leaving the clock needs the city, which ReleaseReferences sets to null.
    mLinks.LeaveClock(mpCity);
    ReleaseReferences();
    return true;
}

void cVQMPortDeveloper::readTunableVars()
{
    // A tuning instance of 0 stands for a developer without tuning, whose type list stays empty.
    if (mbTuningLoaded || mSettings.tuningInstance == 0)
        return;
    // Set before loading, so an exemplar that fails to load is not tried again until Shutdown
    // clears the flag.
    mbTuningLoaded = true;
    LoadPortTypes(mSettings.tuningInstance, mPortTypes, mPortTypeInstances);
}

// The port types the tuning exemplar lists, appended to types in its order.
void cVQMPortDeveloper::LoadPortTypes(uint32 tuningInstance, PortTypes& types, std::vector<uint32>& instances)
{
    const cJXAutoRefCount<cIKZResExemplar> tuning =
        VQMLoadExemplar({kTuningType, kTuningGroup, tuningInstance});
    // Cleared ahead of the early return, so a missing tuning exemplar leaves no instances of an
    // earlier load.
    instances.clear();
    if (!tuning ||
        !cKZPropertyHelp::GetPropertyValue(tuning->AsIKZPropertyHolder(), kPropPortTypes, instances))
        return;
    for (uint32 instance : instances)
    {
        const cJXAutoRefCount<cIKZResExemplar> exemplar =
            VQMLoadExemplar({kTuningType, kTuningGroup, instance});
        // A type that fails to load keeps its place, so saved indexes stay.
        auto& type = *types.emplace_back(std::make_unique<cPortTypeConfig>());
        // The index is the type's position: after the third append the size is 3 and the index 2.
        // With a null holder the load fails at once and the type has no stages.
        type.LoadConfiguration(int32(types.size() - 1), exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
    }
}

void cVQMPortDeveloper::TakeReferences()
{
    mpCity = WL::spCity;
    mpZoneManager = WL::spZoneManager;
    mpLotManager = WL::spLotManager;
    mpBudgetSimulator = WL::spBudgetSim;
}

void cVQMPortDeveloper::ReleaseReferences()
{
    mpBudgetSimulator = nullptr;
    mpLotManager = nullptr;
    mpZoneManager = nullptr;
    mpCity = nullptr;
}

bool cVQMPortDeveloper::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked; its accessors are used only in the cases whose messages carry an
    // occupant or a lot.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        FindLotsAgain();
        break;
    case cVQMSimulator::kMsgNewMonth:
        // The kind's own tick runs first. The airports count their trips in it, so the monthly
        // simulation after it finds this month's figures.
        DoMonthlyTick();
        doMonthlySimulation();
        break;
    case kMsgOccupantInserted:
        DoOccupantInserted(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgLotStateChanged:
    {
        cJXAutoRefCount<cIVQMLot> lot;
        cIHBUnknown* object = standard->GetIHBUnknown();
        // QueryInterface hands over a reference, which the smart pointer releases at the end of
        // the case.
        if (object && object->QueryInterface(cIVQMLot::kIID, lot.AsPPVoidParam()))
            DoLotStateChanged(lot, int32(standard->GetData2()));
        break;
    }
    default:
        break;
    }
    return true;
}

void cVQMPortDeveloper::FindLotsAgain()
{
    // Called for its effect: ports still waiting for their lot look it up now. Without a lot
    // manager they go on waiting.
    for (auto& portLot : mPortLots)
        portLot->GetLot(mpLotManager);
}

cIVQMLot* cVQMPortDeveloper::LotOf(cPortLot& portLot)
{
    // May trigger a port's one pending lookup, so it can change the port and can still return
    // null.
    return portLot.GetLot(mpLotManager);
}

float cVQMPortDeveloper::GetAvgEfficiency()
{
    if (mPortLots.empty())
        return 1.0f;
    float sum = 0.0f;
    for (const auto& portLot : mPortLots)
        sum += portLot->mEfficiency;
    return sum / float(mPortLots.size());
}

bool cVQMPortDeveloper::GetLeastEfficientPort(float& efficiency, VQMPoint<int>& location)
{
    const cPortLot* least = nullptr;
    // Strictly less keeps the earlier port on a tie: of 0.7, 0.4 and 0.4 the second is chosen.
    for (const auto& portLot : mPortLots)
        if (!least || portLot->mEfficiency < least->mEfficiency)
            least = portLot.get();
    // Without ports the output parameters are left untouched.
    if (!least)
        return false;
    efficiency = least->mEfficiency;
    location = {least->GetX(), least->GetZ()};
    return true;
}

void cVQMPortDeveloper::GetAllPortLots(std::vector<cIVQMLot*>& lots)
{
    for (auto& portLot : mPortLots)
        if (cIVQMLot* lot = LotOf(*portLot))
        {
            // The list holds bare pointers, so the reference added here is the caller's to
            // release. Ports without a lot are skipped.
            lot->AddRef();
            lots.push_back(lot);
        }
}

uint32 cVQMPortDeveloper::GetNumPorts(uint32 sizeMask, uint32 stageMask)
{
    // A size mask of 6 (bits 1 and 2) with a stage mask of 1 counts the small and medium ports at
    // stage 0.
    uint32 count = 0;
    for (const auto& portLot : mPortLots)
    {
        const uint32 size = uint32(portLot->GetType().GetPortSize());
        const uint32 stage = portLot->GetStage();
        // Shifts past the mask's width count as outside it.
        if (size < 32 && stage < 32 && (sizeMask & (1u << size)) && (stageMask & (1u << stage)))
            ++count;
    }
    return count;
}

cPortLot* cVQMPortDeveloper::GetPortLot(cIVQMLot* lot)
{
    // Matches by the lot object itself. The test of lot keeps a null argument from matching a port
    // whose lot was not found.
    for (auto& portLot : mPortLots)
        if (lot && LotOf(*portLot) == lot)
            return portLot.get();
    return nullptr;
}

cPortLot* cVQMPortDeveloper::findPortLot(cIVQMLot* lot)
{
    if (!lot)
        return nullptr;
    // Matches by location rather than by lot object, so it also finds a port whose lot is not
    // held, and it triggers no lookup.
    int x = 0, z = 0;
    lot->GetLocation(x, z);
    for (auto& portLot : mPortLots)
        if (portLot->GetX() == x && portLot->GetZ() == z)
            return portLot.get();
    return nullptr;
}

bool cVQMPortDeveloper::GetPortUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity)
{
    // Both outputs are set before the search, so they are 0 for a lot that is no port.
    used = capacity = 0;
    cPortLot* portLot = GetPortLot(lot);
    if (portLot)
    {
        used = GetTripsForPort(*portLot);
        capacity = portLot->GetType().GetRule(portLot->GetStage()).tripCapacity;
    }
    // Usage is limited to the stage's capacity: 250 trips at a capacity of 200 are reported as
    // 200.
    used = std::min(used, capacity);
    return portLot != nullptr;
}

int64 cVQMPortDeveloper::GetRequiredBudget() const
{
    int64 sum = 0;
    // Costs at full funding; the budget line takes this sum as its full expenses.
    for (const auto& portLot : mPortLots)
        sum += portLot->GetType().GetRule(portLot->GetStage()).monthlyCost;
    return sum;
}

void cVQMPortDeveloper::SendAdvisorMessage(uint32 eventID)
{
    if (cIVQMAdvisorSystem* advisors = WL::spAdvisorSystem)
        advisors->PushEvent(int32(eventID), nullptr);
}

void cVQMPortDeveloper::RecordHistoryData(uint32 historyID, int32 value)
{
    // The server is held only between Init and Shutdown; outside that span the value is dropped.
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgHistoryValue);
    message->SetData1(historyID);
    // Widening keeps the sign, so -1 travels as 64 set bits and reads back as -1 when taken as
    // signed.
    message->SetData2(uint64(int64(value)));
    mpMessageServer->MessageSend(message);
}
