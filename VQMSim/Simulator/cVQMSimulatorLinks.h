#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

#include <span>
#include <vector>

class cIHBMessageServer2;
class cIHBMessageTarget2;
class cIVQMCity;
class cIVQMSimulator;

// A simulator's ties to the running city: its agent on the city's clock in
// each interval it works in, and its subscriptions on message server 2.
// Each is undone with the very clock and server it was made with, so a
// Shutdown leaves nothing behind when the city has moved on meanwhile.
class cVQMSimulatorLinks
{
public:
    // What the clock knows an agent by: its name, the flags that say when
    // it runs, and the intervals it joins. The clock sends an agent the
    // message of each interval it joined (kIntervalMessage plus the
    // interval) and no other, so a simulator that handles the
    // simulation-begin message lists interval 0 here.
    struct tAgent
    {
        const char* name = "";
        uint32 flags = 0;
        std::span<const int> intervals;
    };

    explicit cVQMSimulatorLinks(cIHBMessageTarget2* simulator) : mpSimulator(simulator) {}
    cVQMSimulatorLinks(const cVQMSimulatorLinks&) = delete;
    cVQMSimulatorLinks& operator=(const cVQMSimulatorLinks&) = delete;
    ~cVQMSimulatorLinks();

    // Joins each of the agent's intervals on the city's clock; nothing
    // without a city or clock. A simulator already on a clock stays there.
    void JoinClock(const cIVQMCity* city, const tAgent& agent);
    void LeaveClock();
    bool OnClock() const { return mpClock != nullptr; }

    // Subscribes to each message; nothing without a server. A second call
    // before Unsubscribe changes nothing.
    void Subscribe(cIHBMessageServer2* server, std::span<const uint32> messages);
    void Unsubscribe();
    bool Subscribed() const { return mpServer != nullptr; }

    // The true branch joins or subscribes, the false one undoes it: for
    // simulators whose start and shutdown share one switch.
    void SetOnClock(bool on, const cIVQMCity* city, const tAgent& agent);
    void SetSubscribed(bool on, cIHBMessageServer2* server, std::span<const uint32> messages);

private:
    cIHBMessageTarget2* mpSimulator;
    cJXAutoRefCount<cIVQMSimulator> mpClock;
    cJXAutoRefCount<cIHBMessageServer2> mpServer;
    std::vector<uint32> mMessages;
};
