#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

#include <initializer_list>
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
    explicit cVQMSimulatorLinks(cIHBMessageTarget2* simulator) : mpSimulator(simulator) {}
    cVQMSimulatorLinks(const cVQMSimulatorLinks&) = delete;
    cVQMSimulatorLinks& operator=(const cVQMSimulatorLinks&) = delete;
    ~cVQMSimulatorLinks();

    // Joins the city's clock as an agent of the name and flags (which say
    // when it runs) in each interval of the table; nothing without a city
    // or clock, and a simulator already on a clock stays there. The clock
    // sends an agent the message of each interval it joined
    // (kIntervalMessage plus the interval) and no other: a simulator that
    // handles the simulation-begin message lists interval 0 here.
    void JoinClock(const cIVQMCity* city, const char* name, uint32 flags, std::initializer_list<int> intervals);
    void LeaveClock();
    bool OnClock() const { return mpClock != nullptr; }

    // Subscribes to each message; nothing without a server. A second call
    // before Unsubscribe changes nothing.
    void Subscribe(cIHBMessageServer2* server, std::span<const uint32> messages);
    void Unsubscribe();
    bool Subscribed() const { return mpServer != nullptr; }

    // The true branch joins or subscribes, the false one undoes it: for
    // simulators whose start and shutdown share one switch.
    void SetOnClock(bool on, const cIVQMCity* city, const char* name, uint32 flags,
                    std::initializer_list<int> intervals);
    void SetSubscribed(bool on, cIHBMessageServer2* server, std::span<const uint32> messages);

private:
    cIHBMessageTarget2* mpSimulator;
    cJXAutoRefCount<cIVQMSimulator> mpClock;
    cJXAutoRefCount<cIHBMessageServer2> mpServer;
    std::vector<uint32> mMessages;
};
