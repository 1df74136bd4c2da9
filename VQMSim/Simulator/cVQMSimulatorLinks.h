#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>
#include <span>
#include <vector>

class cIHBMessageServer2;
class cIHBMessageTarget2;
class cIVQMCity;
class cIVQMSimulator;

// A simulator's ties to the running city: its agent on the clock in each
// interval it works in, and its subscriptions on message server 2. It keeps
// no reference to the clock or the server, which own the simulator's
// agent and subscriptions rather than the other way round: the simulator
// names them again as it leaves, as it named them when it joined.
class cVQMSimulatorLinks
{
public:
    explicit cVQMSimulatorLinks(cIHBMessageTarget2* simulator) : mpSimulator(simulator) {}
    cVQMSimulatorLinks(const cVQMSimulatorLinks&) = delete;
    cVQMSimulatorLinks& operator=(const cVQMSimulatorLinks&) = delete;

    // Joins the clock as an agent of the name and flags (which say when it
    // runs) in each interval of the table; false, and nothing joined,
    // without a clock. The clock sends an agent the message of each interval
    // it joined (kIntervalMessage plus the interval) and no other: a
    // simulator that handles the simulation-begin message lists interval 0
    // here.
    bool JoinClock(cIVQMSimulator* clock, const char* name, uint32 flags,
                   std::initializer_list<int> intervals);
    // The same on the city's clock.
    bool JoinClock(const cIVQMCity* city, const char* name, uint32 flags,
                   std::initializer_list<int> intervals);
    // Leaves every interval; nothing without a clock.
    void LeaveClock(cIVQMSimulator* clock);
    void LeaveClock(const cIVQMCity* city);

    // Subscribes to each message; nothing without a server, and nothing
    // more while subscribed.
    void Subscribe(cIHBMessageServer2* server, std::span<const uint32> messages);
    // Undoes the subscriptions Subscribe made.
    void Unsubscribe(cIHBMessageServer2* server);
    bool Subscribed() const { return !mMessages.empty(); }

private:
    static cIVQMSimulator* ClockOf(const cIVQMCity* city);

    cIHBMessageTarget2* mpSimulator;
    std::vector<uint32> mMessages;
};
