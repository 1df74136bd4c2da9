/*
 * Ties one simulator to a city's clock and message server, and undoes those ties by naming the
 * same target again. The city overloads look up the clock and forward to the clock overloads. The
 * stored message list both marks the subscription as live and tells Unsubscribe what to withdraw.
 */
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

cIVQMSimulator* cVQMSimulatorLinks::ClockOf(const cIVQMCity* city)
{
    return city ? city->GetSimulator() : nullptr;
}

bool cVQMSimulatorLinks::JoinClock(cIVQMSimulator* clock, const char* name, uint32 flags,
                                   std::initializer_list<int> intervals)
{
    if (!clock)
        return false;
    const cJXString agentName(name);
    // A repeat join keeps the first name and flags, since cVQMSimulator::AddAgent skips a target
    // the interval already holds.
    for (int interval : intervals)
        clock->AddAgent(mpSimulator, interval, agentName, flags);
    return true;
}

bool cVQMSimulatorLinks::JoinClock(const cIVQMCity* city, const char* name, uint32 flags,
                                   std::initializer_list<int> intervals)
{
    return JoinClock(ClockOf(city), name, flags, intervals);
}

void cVQMSimulatorLinks::LeaveClock(cIVQMSimulator* clock)
{
    if (clock)
        clock->RemoveAgent(mpSimulator);
}

void cVQMSimulatorLinks::LeaveClock(const cIVQMCity* city)
{
    LeaveClock(ClockOf(city));
}

void cVQMSimulatorLinks::Subscribe(cIHBMessageServer2* server, std::span<const uint32> messages)
{
    if (!server || Subscribed())
        return;
    mMessages.assign(messages.begin(), messages.end());
    HBSetNotifications(*server, mpSimulator, mMessages, true);
}

void cVQMSimulatorLinks::Unsubscribe(cIHBMessageServer2* server)
{
    if (server)
        HBSetNotifications(*server, mpSimulator, mMessages, false);
    // Cleared even without a server, so a later Subscribe is not turned away.
    mMessages.clear();
}
