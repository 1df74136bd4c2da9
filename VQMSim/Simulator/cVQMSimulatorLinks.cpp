#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

cVQMSimulatorLinks::~cVQMSimulatorLinks()
{
    Unsubscribe();
    LeaveClock();
}

void cVQMSimulatorLinks::JoinClock(const cIVQMCity* city, const char* name, uint32 flags,
                                   std::initializer_list<int> intervals)
{
    cIVQMSimulator* clock = city ? city->GetSimulator() : nullptr;
    if (!clock || mpClock)
        return;
    mpClock = clock;
    const cJXString agentName(name);
    for (int interval : intervals)
        clock->AddAgent(mpSimulator, interval, agentName, flags);
}

void cVQMSimulatorLinks::LeaveClock()
{
    if (!mpClock)
        return;
    // Let go of the clock before it lets go of the simulator, which may be
    // its last reference.
    const cJXAutoRefCount<cIVQMSimulator> clock = std::move(mpClock);
    mpClock = nullptr;
    clock->RemoveAgent(mpSimulator);
}

void cVQMSimulatorLinks::Subscribe(cIHBMessageServer2* server, std::span<const uint32> messages)
{
    if (!server || mpServer)
        return;
    mpServer = server;
    mMessages.assign(messages.begin(), messages.end());
    HBSetNotifications(*server, mpSimulator, mMessages, true);
}

void cVQMSimulatorLinks::Unsubscribe()
{
    if (!mpServer)
        return;
    const cJXAutoRefCount<cIHBMessageServer2> server = std::move(mpServer);
    mpServer = nullptr;
    HBSetNotifications(*server, mpSimulator, mMessages, false);
    mMessages.clear();
}

void cVQMSimulatorLinks::SetOnClock(bool on, const cIVQMCity* city, const char* name, uint32 flags,
                                    std::initializer_list<int> intervals)
{
    if (on)
        JoinClock(city, name, flags, intervals);
    else
        LeaveClock();
}

void cVQMSimulatorLinks::SetSubscribed(bool on, cIHBMessageServer2* server, std::span<const uint32> messages)
{
    if (on)
        Subscribe(server, messages);
    else
        Unsubscribe();
}
